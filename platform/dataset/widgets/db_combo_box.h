#pragma once

#include "platform/dataset/widgets/data_aware.h"

#include <QComboBox>

// An editable combo box bound to a text field: the items are choices, the
// field holds the text (typed or chosen).
namespace velmora::dataset {

class DBComboBox : public DataAware<QComboBox> {
 public:
  explicit DBComboBox(QWidget* parent = nullptr);
};

}  // namespace velmora::dataset
