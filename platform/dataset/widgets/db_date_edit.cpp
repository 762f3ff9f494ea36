#include "platform/dataset/widgets/db_date_edit.h"

namespace velmora::dataset {

DBDateEdit::DBDateEdit(QWidget* parent) : DataAware<QDateEdit>(parent) {
  setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  setMinimumDate(QDate(1753, 1, 1));
  setSpecialValueText(QStringLiteral(" "));
  bind([this](const db::Value& value, bool editable) {
    showing_ = true;
    const QDate d = value.isNull() ? QDate() : value.toDate();
    setDate(d.isValid() ? d : minimumDate());
    showing_ = false;
    setReadOnly(!editable);
  });
  // dateChanged comes for the program's own setDate too.
  connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (!showing_) link().write(d == minimumDate() ? db::Value() : db::Value(d));
  });
}

}  // namespace velmora::dataset
