// The connect / switch / refresh sequence of the session and its schema
// check. Everything runs on the main thread.
//
// Steps (each shows its progress text and adds 10 of 80):
//   "Abmelden von Server.."       soft restart: commit; else disconnect
//   "Aufbau neuer Verbindung..."  new start / new client: prepare the tenant
//   "Mandant verbinden"           connect when not connected
//   "Mandant überprüfen..."       schema version (not on a soft restart)
//   "Benutzer anmelden..."        Login (not on a soft restart)
//   "Stammdaten laden..."         master tables
//   "Anwenderdaten laden..."      the central data module
//   "Desktop aktualisieren..."    the main window
// A failing step skips every later step that needs success; a failed open,
// login or schema check leaves the session disconnected.
#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"
#include "core/forms/service_notice.h"
#include "core/log/velmconsole.h"
#include "core/startup/application_tag.h"
#include "core/subsystem/connection_string.h"
#include "core/subsystem/database_error_report.h"
#include "database/connections/prepared_tenant.h"
#include "database/session/backup_database_file.h"
#include "database/session/prepare_connection.h"
#include "database/session/progress_window.h"
#include "database/session/schema_version.h"
#include "database/session/system_data.h"
#include "database/users/login_refusal.h"
#include "database/users/velm_user.h"
#include "platform/db/database_error.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>

namespace velmora::database {

namespace {

constexpr int kProgressSteps = 80;
constexpr int kProgressStep = 10;

const QString kOpenFailed = QStringLiteral("Die Datenbank konnte aus folgendem Grund nicht geöffnet werden: ");

void step(const char* text) { StepProgressWindow(kProgressStep, ui::translate(text)); }

// Hourglass and progress window for the whole sequence; the end is logged
// however it ends.
class SequenceFrame {
 public:
  SequenceFrame() { ShowProgressWindow(kProgressSteps); }
  ~SequenceFrame() {
    core::ConsoleLog(QStringLiteral("finished refreshsysdata"), 1);
    CloseProgressWindow();
  }
  SequenceFrame(const SequenceFrame&) = delete;
  SequenceFrame& operator=(const SequenceFrame&) = delete;

 private:
  ui::WaitCursor wait_;
};

QString productName() {
  return core::GetBrandString(core::brand::kProductName, QString::fromLatin1(core::brand::kDefaultProductName));
}

// The update question for a tenant whose file this workstation can copy
// first, and the one for every other tenant.
QString updateQuestionWithBackup() {
  return QStringLiteral("Der gewählte Mandant wurde mit einer älteren ") + productName() +
         QStringLiteral(" Version erstellt und muss") +
         QStringLiteral(" aktualisiert werden, um mit der aktuellen Velmora Version geöffnet werden zu können.") +
         QStringLiteral(
             " Ihre Einstellungen erlauben ein automatisches Backup des Mandanten. Klicken Sie [Ja], wenn "
             "Sie die Aktualisierung") +
         QStringLiteral(" jetzt durchführen möchten.");
}

QString updateQuestionWithoutBackup() {
  return QStringLiteral("Der gewählte Mandant wurde mit einer älteren ") + productName() +
         QStringLiteral(" Version erstellt und muss") +
         QStringLiteral(" aktualisiert werden, damit er geöffnet werden kann.") +
         QStringLiteral(
             " Ihre Einstellungen erlauben kein automatisches Backup des Mandanten. Deshalb sollten Sie "
             "vor der Aktualisierung") +
         QStringLiteral(
             " unbedingt ein Backup Deiner Daten erstellen! Klicken Sie [Ja], wenn Sie die eine "
             "Sicherungskopie erstellt haben und die") +
         QStringLiteral(" Aktualisierung jetzt durchführen möchten.");
}

bool fileReachable(core::TConnectionType kind) {
  return kind == core::TConnectionType::ctLocal || kind == core::TConnectionType::ctnetbeui;
}

}  // namespace

bool TSYSTEMDATA::RefreshSystemDatabase(core::TDataBaseInfo* Info, const core::TLoginInfo* Login) {
  SequenceFrame frame;
  Strategy strategy = Strategy::SoftRestart;
  if (!IBODatabase.connected()) {
    strategy = Strategy::NewStart;
    core::ConsoleLog(QStringLiteral("Refresh strategy: New start"), 1);
  } else if (Info != nullptr) {
    strategy = Strategy::NewClient;
    core::ConsoleLog(QStringLiteral("Refresh strategy: New client"), 1);
  } else {
    core::ConsoleLog(QStringLiteral("Refresh strategy: Soft restart"), 1);
  }

  if (Info != nullptr) {
    // The localhost rule of the server tenants is applied to the caller's
    // record too, so that it keeps the address the session connects to.
    auto prepared = std::make_unique<core::TDataBaseInfo>(*Info);
    const db::ConnectionParams params = tenantConnectionParams(*prepared, subSystem());
    Info->Path = prepared->Path;
    preparedInfo_ = std::move(prepared);
    preparedParams_ = params;
  } else if (!preparedInfo_) {
    throw NoPreparedTenant();
  }
  if (Login != nullptr) {
    if (!preparedLogin_) preparedLogin_ = std::make_unique<core::TLoginInfo>();
    preparedLogin_->CopyFrom(*Login);
  }

  step("Abmelden von Server..");
  if (SYSTEMDATA() != this) return true;
  try {
    return runRefreshSteps(strategy, Login);
  } catch (const db::DatabaseError& e) {
    const QString reason = core::ReportDatabaseError(e, QStringLiteral("TSYSTEMDATA.RefreshSystemDatabase;"));
    core::applicationTag().set(core::ApplicationTag::kAbandon);
    ui::showMessage(QStringLiteral("Der Ladevorgang wurde unterborchen \"%1\".").arg(reason));
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSYSTEMDATA.RefreshSystemDatabase;"));
    core::applicationTag().set(core::ApplicationTag::kAbandon);
    ui::showMessage(QStringLiteral("Der Ladevorgang wurde unterborchen \"%1\".").arg(QString::fromUtf8(e.what())));
  }
  return true;
}

bool TSYSTEMDATA::runRefreshSteps(Strategy strategy, const core::TLoginInfo* Login) {
  const bool softRestart = strategy == Strategy::SoftRestart;
  if (!openTenant(strategy)) return true;

  // The schema is checked before the login: the login reads the users
  // table, whose password column an old tenant keeps in its old form until
  // the update has run.
  step("Mandant überprüfen...");
  if (!softRestart && checkSchemaVersion()) return true;

  step("Benutzer anmelden...");
  if (!softRestart) {
    QCoreApplication::processEvents();
    std::unique_ptr<core::TLoginInfo> found;
    if (this->Login(found, Login)) return true;
  }

  loadTenantData();
  return false;
}

// Steps "Abmelden", "Aufbau neuer Verbindung" and "Mandant verbinden"; false
// when the tenant could not be opened (the user was told why).
bool TSYSTEMDATA::openTenant(Strategy strategy) {
  if (strategy == Strategy::SoftRestart) {
    if (work_) work_->commit();
    if (master_) master_->commit();
  } else {
    disconnectSession();
  }

  step("Aufbau neuer Verbindung...");
  if (strategy == Strategy::SoftRestart) {
    core::ConsoleLog(QStringLiteral("MAIN_CONNECT/already connected."), 1);
  } else {
    IBODatabase.setParams(preparedParams_);
    setPreparedTenant(preparedParams_);
    core::ConsoleLog(QStringLiteral("MAIN_CONNECT/DatabaseName = ") + preparedParams_.database, 1);
  }

  QCoreApplication::processEvents();
  step("Mandant verbinden");
  if (IBODatabase.connected()) return true;
  try {
    IBODatabase.connect();
    core::ConsoleLog(QStringLiteral("Database opened."), 1);
    return true;
  } catch (const db::DatabaseError& e) {
    const QString reason = core::ReportDatabaseError(e, QStringLiteral("MAIN_CONNECT"));
    disconnectSession();
    ui::showMessage(kOpenFailed + reason);
    return false;
  }
}

bool TSYSTEMDATA::checkSchemaVersion() {
  switch (classifySchemaVersion(readSchemaVersion(*work_))) {
    case SchemaState::Current: return false;
    case SchemaState::NeedsUpdate: return updateSchema();
    case SchemaState::Newer:
      // The notice only offers to end the program; the tenant stays closed.
      disconnectSession();
      showServiceNotice(core::snNewerVersion);
      return true;
    case SchemaState::Unreadable:
      disconnectSession();
      showServiceNotice(core::snVersionInfoInvalid);
      return true;
  }
  return true;
}

// The schema update of an old tenant: question, backup while no connection
// of the program holds the file, the update script, a fresh connection. Any
// way out but a tenant of the current version refuses it.
bool TSYSTEMDATA::updateSchema() {
  HideProgressWindow();
  if (!hooks.runUpdateScript) {
    disconnectSession();
    ui::showMessage(kOpenFailed +
                    QStringLiteral("Der Mandant wurde mit einer älteren Version erstellt und muss aktualisiert "
                                   "werden. Die Aktualisierung ist in dieser Programmversion nicht verfügbar; der "
                                   "Mandant wird deshalb nicht geöffnet."));
    return true;
  }
  const core::TConnectionType kind = preparedInfo_->Local;
  const QString question = fileReachable(kind) ? updateQuestionWithBackup() : updateQuestionWithoutBackup();
  if (ui::messageDlg(question, ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No) != ui::mrYes) {
    disconnectSession();
    return true;
  }

  if (fileReachable(kind)) {
    const QString source = IBODatabase.params().database;
    disconnectSession();
    try {
      BackupDatabaseFile(source, core::changeFileExt(source, QStringLiteral(".backup")));
    } catch (const std::exception& e) {
      const QString ask = QStringLiteral(
                              "Es ist der Fehler \"%1\" beim erstellen der Sicherungskopie des Mandanten aufgetreten. "
                              "Trotzdem mit der Aktualisierung des Mandanten fortfahren (Sicherung empfohlen)?")
                              .arg(QString::fromUtf8(e.what()));
      if (ui::messageDlg(ask, ui::MessageKind::Warning, ui::Button::Yes | ui::Button::No) != ui::mrYes) return true;
    }
    if (!reconnect(QStringLiteral("backup database file"))) return true;
  }

  try {
    hooks.runUpdateScript(IBODatabase, *work_);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("execute system script updateProto.vmf"));
  }
  if (work_) work_->commit();
  disconnectSession();
  if (!reconnect(QStringLiteral("refresh transaction after executing system script"))) return true;

  // A script that did not bring the tenant to this version leaves it closed
  // rather than opened half-updated.
  if (classifySchemaVersion(readSchemaVersion(*work_)) != SchemaState::Current) {
    disconnectSession();
    ui::showMessage(kOpenFailed + QStringLiteral("Die Aktualisierung des Mandanten ist fehlgeschlagen."));
    return true;
  }
  ReshowProgressWindow();
  return false;
}

bool TSYSTEMDATA::reconnect(const QString& failurePlace) {
  try {
    IBODatabase.connect();
    return true;
  } catch (const db::DatabaseError& e) {
    const QString reason = core::ReportDatabaseError(e, failurePlace);
    disconnectSession();
    ui::showMessage(kOpenFailed + reason);
    return false;
  }
}

// Steps "Stammdaten laden", "Anwenderdaten laden" and "Desktop
// aktualisieren".
void TSYSTEMDATA::loadTenantData() {
  step("Stammdaten laden...");
  switchdatabases(true);
  step("Anwenderdaten laden...");
  if (hooks.activateDataDatasets) hooks.activateDataDatasets(true);
  step("Desktop aktualisieren...");
  if (hooks.reloadDesktop) {
    try {
      hooks.reloadDesktop();
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("ReloadDesktop / PreparevelmScript"));
    }
  }
}

bool TSYSTEMDATA::Login(std::unique_ptr<core::TLoginInfo>& Found, const core::TLoginInfo* Request) {
  if (!preparedLogin_)
    throw db::DatabaseError(
        QStringLiteral("Anmeldevorgang kann nicht durchgeführt werden. Die Initalisierungs-Parameter sind inkorrekt."));
  const core::TLoginInfo& request = Request != nullptr ? *Request : *preparedLogin_;
  Found = UserManager().CheckLogin(request.Username, request.Pwd);
  const QString refusal = loginRefusal(Found.get());
  if (!refusal.isEmpty()) {
    disconnectSession();
    ui::showMessage(refusal);
    return true;
  }
  UserManager().SetCurrentUser(*Found);
  return false;
}

}  // namespace velmora::database
