/*
 * Runs the options dialog on the sub-system object; module and object must both be non-null first,
 * since the dialog takes a reference.
 */
#include "core/optionsdialog/show_options.h"

#include "core/log/velmconsole.h"
#include "core/optionsdialog/qd_options2.h"
#include "core/startup/sub_system_module.h"

#include <QApplication>
#include <QString>

namespace velmora::core {

bool ShowOptions(int PageIndex) {
  TSubSYSTEM* module = SubSYSTEM();
  TvelmSubSystem* subSystem = module != nullptr ? module->SubSystem() : nullptr;
  if (subSystem == nullptr) {
    ConsoleLog(QStringLiteral("ShowOptions: no sub-system object, the options dialog cannot open"), 2);
    return false;
  }
  Tqd_options2 dialog(*subSystem, QApplication::activeWindow());
  // The pages are chosen before exec, which blocks until the dialog closes.
  dialog.showPages(PageIndex);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora::core
