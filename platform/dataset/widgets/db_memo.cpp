#include "platform/dataset/widgets/db_memo.h"

namespace velmora::dataset {

DBMemo::DBMemo(QWidget* parent) : DataAware<QPlainTextEdit>(parent) {
  bind([this](const db::Value& value, bool editable) {
    showing_ = true;
    if (toPlainText() != value.toString()) setPlainText(value.toString());
    showing_ = false;
    setReadOnly(!editable);
  });
  // textChanged comes for the program's own setPlainText too.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) link().write(toPlainText());
  });
}

}  // namespace velmora::dataset
