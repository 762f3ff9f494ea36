// The login loop of the sub-system object. One pass shows the start dialog
// and runs the action the user chose; the actions that lead back to the
// dialog ("again") start the next pass. The loop ends when a login
// succeeds, when the user ends the program (at start: the start is
// abandoned, tag 15) or on an action that does not lead back.
#include "core/log/logger.h"
#include "core/log/silent_abort.h"
#include "core/subsystem/database_error_report.h"
#include "core/subsystem/login_provider.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "platform/ui/message_service.h"
#include "platform/ui/termination.h"
#include "platform/ui/translate.h"

namespace velmora::core {

namespace {

void informationBox(const QString& text) { ui::messageDlg(text, ui::MessageKind::Information, ui::Button::Ok); }
void errorBox(const QString& text) { ui::messageDlg(text, ui::MessageKind::Error, ui::Button::Ok); }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString protocolName(TConnectionType kind) {
  switch (kind) {
    case TConnectionType::ctLocal: return ui::translate("auf diesem Computer TCP/IP");
    case TConnectionType::ctServer: return ui::translate("Netzwerk TCP/IP");
    case TConnectionType::ctnovell: return ui::translate("Novell");
    case TConnectionType::ctnetbeui: return ui::translate("NetBeui");
    case TConnectionType::ctOffline: break;
  }
  return {};
}

}  // namespace

void TvelmSubSystem::ShowLogin(const TLoginInfo* lastLogin) {
  if (loginProvider_ == nullptr) {
    WriteLog(QStringLiteral("login step reached: the login is not part of this version, the start ends here"));
    terminateFromLogin();
    return;
  }
  const TLoginInfo* previous = lastLogin;
  while (loginPass(previous)) previous = nullptr;
}

void TvelmSubSystem::terminateFromLogin() {
  if (loginHost_ == nullptr) {
    ui::requestTermination();
    return;
  }
  if (!loginHost_->mainWindowExists()) loginHost_->abandonStart();
}

bool TvelmSubSystem::loginPass(const TLoginInfo* lastLogin) {
  auto login = std::make_unique<TLoginInfo>();
  const QString userNameText =
      lastLogin != nullptr ? lastLogin->FirstName + QLatin1Char(' ') + lastLogin->Username : QString();
  const TDBOperation action = loginProvider_->ShowLoginDialog(*this, *login, userNameText);
  return runLoginAction(*login, action);
}

void TvelmSubSystem::DoLoginAction(std::unique_ptr<TLoginInfo> login, TDBOperation action) {
  const bool again = runLoginAction(*login, action);
  login.reset();
  if (again) ShowLogin(nullptr);
}

// One action; true when the start dialog is to be shown again.
bool TvelmSubSystem::runLoginAction(TLoginInfo& login, TDBOperation action) {
  switch (action) {
    case TDBOperation::dbnew: {
      std::unique_ptr<TDataBaseInfo> info = loginProvider_->ShowNewMandantDialog(*this);
      if (!info || !CreateAndRegisterMandant(*info)) return true;
      const QString connection = static_cast<int>(info->Local) > 1 ? info->Path : GetConnectionString(*info);
      informationBox(ui::translate("Der Mandant konnte erfolgreich erstellt werden. Notieren Sie sich die folgende "
                                   "Verbindungsinformation, wenn Sie den neuen Mandanten auf einem anderen Computer "
                                   "öffnen möchten:") +
                     QStringLiteral("\n\n") + connection + QStringLiteral("\n\n") +
                     ui::translate("Verwendetes Protokoll: ") + quoted(protocolName(info->Local)) +
                     QStringLiteral("\n\n") + ui::translate("Der Mandant wurde registriert und kann im Drop-Down ") +
                     quoted(ui::translate("Mandaten")) +
                     ui::translate(" ausgewählt werden. Melden Sie sich mit dem beim Anlegen gewählten Administrator "
                                   "und seinem Kennwort an."));
      return true;
    }
    case TDBOperation::dbconnect: {
      std::unique_ptr<TDataBaseInfo> info = loginProvider_->ShowConnectDialog(*this);
      if (info) ConnectAndRegisterMandant(*info);
      return true;
    }
    case TDBOperation::dbdiagnose: {
      if (DiagnoseIndex == -1) return true;
      const std::unique_ptr<TDataBaseInfo> info = GetDataBaseInfo(DiagnoseIndex);
      if (!info) return true;
      if (loginProvider_->TestConnection(*this, *info)) {
        informationBox(ui::translate("Mandant erfolgreich verbunden"));
      } else {
        errorBox(ui::translate("Verbindungsfehler:") + LastConnectionErr);
      }
      return true;
    }
    case TDBOperation::cancel: return true;
    case TDBOperation::login: try { return !loginProvider_->Login(*this, login);
      } catch (const SilentAbort&) {
        throw;
      } catch (const std::exception& e) {
        LastConnectionErr = ExplainConnectionError(ReportDatabaseError(e, QStringLiteral("TvelmSubSystem.ShowLogin")));
        errorBox(ui::translate("Fehler während des Anmeldeprozess aufgetreten:") + LastConnectionErr);
        return true;
      }
    case TDBOperation::terminate: terminateFromLogin(); return false;
    case TDBOperation::envcheck: loginProvider_->RunEnvironmentTest(*this); return true;
    case TDBOperation::loadfromini: {
      TDataBaseInfo info;
      info.ClientConfig = login.FileName;
      info.LoadClientConfig();
      ConnectAndRegisterMandant(info);
      return true;
    }
    default: return false;
  }
}

// Adds the tenant to the list and remembers it for the next start dialog; a
// failed save is shown and the list is read again from the registry.
bool TvelmSubSystem::registerMandant(const TDataBaseInfo& info) {
  MultiDatabaseObject->AddDataBaseInfo(info);
  if (MultiDatabaseObject->ErrorText().isEmpty()) {
    RegisteredMandant = MultiDatabaseObject->Server.value(MultiDatabaseObject->LastAddedIndex(), info.Description);
    return true;
  }
  errorBox(ui::translate("Registrierungsfehler :") + MultiDatabaseObject->ErrorText());
  MultiDatabaseObject->LoadFromReg();
  return false;
}

bool TvelmSubSystem::CreateAndRegisterMandant(TDataBaseInfo& info) {
  try {
    if (loginProvider_ == nullptr || MultiDatabaseObject == nullptr) return false;
    if (!loginProvider_->CreateMandantDatabase(*this, info)) return false;
    return registerMandant(info);
  } catch (const SilentAbort&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

void TvelmSubSystem::ConnectAndRegisterMandant(TDataBaseInfo& info) {
  if (loginProvider_ == nullptr || MultiDatabaseObject == nullptr) return;
  if (!loginProvider_->TestConnection(*this, info)) {
    errorBox(ui::translate("Verbindungsfehler: ") + LastConnectionErr);
    return;
  }
  if (!registerMandant(info)) return;
  informationBox(ui::translate("Der Mandant konnte verbunden werden und wurde im Drop-Down ") +
                 quoted(ui::translate("Mandant")) + ui::translate(" registriert."));
}

}  // namespace velmora::core
