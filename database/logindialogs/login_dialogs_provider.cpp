#include "database/logindialogs/login_dialogs_provider.h"

#include "core/console/console_progress.h"
#include "core/log/velmconsole.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "database/logindialogs/database_connect.h"
#include "database/logindialogs/database_new.h"
#include "database/logindialogs/start_connection_assistant.h"
#include "database/logindialogs/tenant_connection_test.h"
#include "database/session/prepare_connection.h"
#include "database/session/system_data.h"
#include "database/tenantcreate/file_sql_script.h"
#include "platform/db/error_text.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace velmora::database {

core::TDBOperation SessionLoginDialogs::ShowLoginDialog(core::TvelmSubSystem& subSystem, core::TLoginInfo& login,
                                                        const QString& userNameText) {
  return database::ShowLoginDialog(subSystem, userNameText, login);
}

std::unique_ptr<core::TDataBaseInfo> SessionLoginDialogs::ShowNewMandantDialog(core::TvelmSubSystem& subSystem) {
  return ShowDatabaseNew(subSystem, administrator);
}

std::unique_ptr<core::TDataBaseInfo> SessionLoginDialogs::ShowConnectDialog(core::TvelmSubSystem& subSystem) {
  return ShowDatabaseConnect(subSystem);
}

bool SessionLoginDialogs::CreateMandantDatabase(core::TvelmSubSystem& subSystem, const core::TDataBaseInfo& info) {
  TFileSQLScript script;
  const QString scriptFile = subSystem.FilesPath + QStringLiteral("System/corebase.kdt");
  if (QFileInfo::exists(scriptFile)) script.FileName = scriptFile;
  script.OnProgress = [](int position, int maximum) { core::StepSystemConsoleProgress(position, maximum); };
  core::ShowSystemConsoleProgress(100, ui::translate("Erstellen Sie Mandant auf Server..."));

  core::TDataBaseInfo target = info;
  QString error;
  script.CreateDatabase(tenantConnectionParams(target, subSystem), administrator, error);
  try {
    core::CloseSystemConsoleProgress();
  } catch (const std::exception&) {
    // The window is gone either way.
  }
  if (error.isEmpty()) return true;
  ui::messageDlg(
      ui::translate("Fehler beim erstellen der Datenbank:") + core::TvelmSubSystem::ExplainConnectionError(error),
      ui::MessageKind::Error, ui::Button::Ok);
  return false;
}

bool SessionLoginDialogs::TestConnection(core::TvelmSubSystem& subSystem, const core::TDataBaseInfo& info) {
  return testTenantConnection(subSystem, info);
}

bool SessionLoginDialogs::Login(core::TvelmSubSystem& subSystem, core::TLoginInfo& login) {
  try {
    if (SYSTEMDATA() == nullptr) new TSYSTEMDATA(subSystem, QCoreApplication::instance());
    std::unique_ptr<core::TDataBaseInfo> info = subSystem.GetDataBaseInfo(login.DatabaseId);
    if (!info) return false;
    if (SYSTEMDATA()->ConnectDatabase(info.get(), &login)) return false;
    if (subSystem.MultiDatabaseObject != nullptr) subSystem.MultiDatabaseObject->SelectMandant(login.DatabaseId, true);
    return true;
  } catch (const std::exception& e) {
    subSystem.LastConnectionErr = core::TvelmSubSystem::ExplainConnectionError(db::userMessage(e));
    throw;
  }
}

void SessionLoginDialogs::RunEnvironmentTest(core::TvelmSubSystem&) {
  core::ConsoleLog(QStringLiteral("Umgebungstest: der Umgebungstest ist nicht Teil des Programms."), 1);
}

}  // namespace velmora::database
