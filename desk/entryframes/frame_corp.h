#pragma once

#include "desk/entryframes/address_entry_frame.h"

// The entry frame of a company: name and second name line, the address,
// the numbers, the industry and the marketing lock text.
namespace velmora::desk {

class TFrame_Corp : public AddressEntryFrame {
  Q_OBJECT

 public:
  explicit TFrame_Corp(const core::TvelmOptions& options, QWidget* parent = nullptr);
};

}  // namespace velmora::desk
