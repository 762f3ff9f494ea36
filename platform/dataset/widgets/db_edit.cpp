#include "platform/dataset/widgets/db_edit.h"

#include "platform/dataset/field.h"

namespace velmora::dataset {

DBEdit::DBEdit(QWidget* parent) : DataAware<QLineEdit>(parent) {
  bind([this](const db::Value&, bool editable) {
    Field* f = link().field();
    setText(f ? f->asString() : QString());
    setReadOnly(!editable);
  });
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { link().write(text); });
}

}  // namespace velmora::dataset
