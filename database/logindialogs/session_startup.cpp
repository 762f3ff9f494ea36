#include "database/logindialogs/session_startup.h"

#include "core/log/velmconsole.h"
#include "core/startup/startup_modules.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/logindialogs/login_dialogs_provider.h"
#include "database/logindialogs/running_subsystem.h"
#include "database/session/system_data.h"

#include <QCoreApplication>

namespace velmora::database {

namespace {

SessionLoginDialogs& loginDialogs() {
  static SessionLoginDialogs dialogs;
  return dialogs;
}

// The session lives as long as the sub-system object it was made for.
void createSystemData() {
  core::TvelmSubSystem* subSystem = runningSubSystem();
  if (subSystem == nullptr) {
    core::ConsoleLog(QStringLiteral("TSYSTEMDATA: kein Sub-System, die Sitzung wird nicht erstellt."), 1);
    return;
  }
  auto* session = new TSYSTEMDATA(*subSystem, QCoreApplication::instance());
  QObject::connect(subSystem, &QObject::destroyed, session, [session] { delete session; });
  subSystem->setLoginDialogProvider(&loginDialogs());
}

void runLogin(core::TvelmSubSystem& subSystem) {
  subSystem.setLoginDialogProvider(&loginDialogs());
  if (TSYSTEMDATA* session = SYSTEMDATA())
    session->RunLogin();
  else
    subSystem.ShowLogin(nullptr);
}

}  // namespace

void registerSessionModules(core::StartupModules& modules) {
  modules.createSystemData = createSystemData;
  modules.runLogin = runLogin;
}

}  // namespace velmora::database
