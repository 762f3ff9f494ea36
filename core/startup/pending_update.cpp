#include "core/startup/pending_update.h"

#include "core/log/velmconsole.h"
#include "core/startup/registry_values.h"
#include "core/startup/start_program.h"
#include "platform/os/folders.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QString>

namespace velmora::core {

namespace {

const QString kUpdateKey = QStringLiteral("Software\\korrand\\velm4\\\\system\\update");
const QString kPlace = QStringLiteral("TSubSYSTEM.DataModuleCreate");

PendingUpdate notStarted() {
  ui::messageDlg(ui::translate("Der Versuch ein Update einzurichten ist fehlgeschlagen. Bitte informieren Sie Ihren "
                               "Systemadministrator."),
                 ui::MessageKind::Error, ui::Button::Ok);
  return PendingUpdate::NotStarted;
}

}  // namespace

PendingUpdate startPendingUpdateInstallation() {
  const QString status =
      readRegistryString(registry::HKEY_CURRENT_USER, kUpdateKey, QStringLiteral("LoadStatus"), kPlace);
  const QString installer =
      readRegistryString(registry::HKEY_CURRENT_USER, kUpdateKey, QStringLiteral("InstallExecute"), kPlace);
  if (status != QLatin1String("INSTALL") || installer.isEmpty()) return PendingUpdate::None;

  const QString file = fileInsideProgramFolder(installer);
  if (file.isEmpty()) {
    ConsoleLog(QStringLiteral("Update-Installation abgelehnt: InstallExecute \"") + installer +
                   QStringLiteral("\" liegt nicht im Programmordner."),
               1);
    return notStarted();
  }
  return startProgramFile(file, os::programFolder()) ? PendingUpdate::Started : notStarted();
}

}  // namespace velmora::core
