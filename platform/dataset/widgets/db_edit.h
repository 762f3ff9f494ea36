#pragma once

#include "platform/dataset/widgets/data_aware.h"

#include <QLineEdit>

// A line edit bound to a field: shows the field as text, writes what the
// user types.
namespace velmora::dataset {

class DBEdit : public DataAware<QLineEdit> {
 public:
  explicit DBEdit(QWidget* parent = nullptr);
};

}  // namespace velmora::dataset
