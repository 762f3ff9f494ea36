#pragma once

#include "platform/dataset/widgets/data_aware.h"

#include <QCheckBox>

// A check box bound to a field. Checked writes ValueChecked, unchecked
// ValueUnchecked (defaults "1" and "0", which suit the integer flag
// columns); the box shows checked when the field's text equals
// ValueChecked, case-insensitively.
namespace velmora::dataset {

class DBCheckBox : public DataAware<QCheckBox> {
 public:
  explicit DBCheckBox(QWidget* parent = nullptr);

  void setValueChecked(const QString& value) {
    checked_ = value;
    link().refresh();
  }
  void setValueUnchecked(const QString& value) {
    unchecked_ = value;
    link().refresh();
  }
  const QString& valueChecked() const { return checked_; }
  const QString& valueUnchecked() const { return unchecked_; }

 private:
  QString checked_ = QStringLiteral("1");
  QString unchecked_ = QStringLiteral("0");
};

}  // namespace velmora::dataset
