#include "platform/dataset/widgets/db_check_box.h"

#include "platform/dataset/field.h"

namespace velmora::dataset {

DBCheckBox::DBCheckBox(QWidget* parent) : DataAware<QCheckBox>(parent) {
  bind([this](const db::Value&, bool editable) {
    Field* f = link().field();
    setChecked(f && f->asString().trimmed().compare(checked_, Qt::CaseInsensitive) == 0);
    setEnabled(editable);
  });
  // clicked: only the user's changes, not setChecked() above.
  connect(this, &QCheckBox::clicked, this, [this](bool on) {
    if (!link().write(on ? checked_ : unchecked_)) link().refresh();
  });
}

}  // namespace velmora::dataset
