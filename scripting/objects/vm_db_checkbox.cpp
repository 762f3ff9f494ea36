#include "scripting/objects/vm_db_checkbox.h"

namespace velmora::scripting {

TvmDBCheckbox::TvmDBCheckbox(QWidget* parent) : dataset::DBCheckBox(parent) {
  setValueChecked(QStringLiteral("0"));
  setValueUnchecked(QStringLiteral("1"));
}

}  // namespace velmora::scripting
