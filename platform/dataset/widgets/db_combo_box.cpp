#include "platform/dataset/widgets/db_combo_box.h"

#include "platform/dataset/field.h"

#include <QLineEdit>

namespace velmora::dataset {

DBComboBox::DBComboBox(QWidget* parent) : DataAware<QComboBox>(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  bind([this](const db::Value&, bool editable) {
    Field* f = link().field();
    setCurrentText(f ? f->asString() : QString());
    setEnabled(f != nullptr);
    lineEdit()->setReadOnly(!editable);
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { link().write(text); });
  connect(this, &QComboBox::activated, this, [this](int index) { link().write(itemText(index)); });
}

}  // namespace velmora::dataset
