#include "core/startup/database_server_step.h"

#include "core/branding/brand_messages.h"
#include "core/forms/service_notice.h"
#include "core/log/command_line.h"
#include "core/log/velmconsole.h"
#include "core/startup/application_tag.h"
#include "core/startup/registry_values.h"
#include "core/startup/server_check.h"
#include "core/startup/start_program.h"
#include "platform/os/folders.h"
#include "platform/ui/message_service.h"

#include <QFileInfo>

namespace velmora::core {

namespace {

const QString kPlace = QStringLiteral("TSubSYSTEM.DataModuleCreate");

bool serverIsBeingInstalled() {
  const QString status = readRegistryString(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\korrand\\InterBase"),
                                            QStringLiteral("LoadStatus"), kPlace);
  if (status != QLatin1String("INSTALL")) return false;
  const QString version =
      readRegistryString(registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Borland\\InterBase\\CurrentVersion\\"),
                         QStringLiteral("Version"), kPlace);
  return version.isEmpty();
}

}  // namespace

bool DatabaseServerRunning() {
  return HasSwitch(QStringLiteral("/noservercheck")) || databaseServerAvailable(databaseServerProbe());
}

void checkDatabaseServerAtStart(ApplicationTag& tag) {
  if (DatabaseServerRunning()) return;
  if (!serverIsBeingInstalled()) {
    ShowUpdateDialog(snServerNotRunning);
    tag.set(ApplicationTag::kAbandon);
    return;
  }
  ui::messageDlg(BrandMessages().MsgInstallMode, ui::MessageKind::Information, ui::Button::Ok);
  runSetupAssistant();
  if (!DatabaseServerRunning()) tag.abandonStart();
}

bool runSetupAssistant() {
  for (const char* name : {"Options/assistent", "Options/assistent.exe"}) {
    const QString file = fileInsideProgramFolder(QString::fromLatin1(name));
    if (!file.isEmpty() && QFileInfo(file).isFile()) return startProgramFile(file, os::programFolder(), true);
  }
  ConsoleLog(QStringLiteral("Der Einrichtungs-Assistent Options/assistent wurde im Programmordner nicht gefunden."), 1);
  return false;
}

}  // namespace velmora::core
