#pragma once

#include "platform/dataset/widgets/db_check_box.h"

// TvmDBCheckbox: the data-aware check box of script forms, in the reverse
// sense of the usual one: checked stores "0", unchecked "1".
namespace velmora::scripting {

class TvmDBCheckbox : public dataset::DBCheckBox {
  Q_OBJECT

 public:
  explicit TvmDBCheckbox(QWidget* parent = nullptr);
};

}  // namespace velmora::scripting
