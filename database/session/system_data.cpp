#include "database/session/system_data.h"

#include "core/forms/service_notice.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "core/startup/application_tag.h"
#include "core/startup/translation.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/connections/prepared_tenant.h"
#include "database/session/prepare_connection.h"
#include "database/session/product_price_text.h"
#include "database/users/user_lookup.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"
#include "platform/db/connection_pool.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/event_listener.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

namespace velmora::database {

namespace {

TSYSTEMDATA* g_systemData = nullptr;

constexpr char kNewAppointmentEvent[] = "EV_NEWENG";

db::TransactionOptions autoCommitReadCommitted() {
  db::TransactionOptions options;
  options.isolation = db::Isolation::ReadCommitted;
  options.autoCommit = true;
  return options;
}

// The master tables in the order switchdatabases opens and closes them.
std::vector<dataset::Dataset*> masterTablesInOrder(const TSYSTEMDATA& session) {
  return {session.Mitarbeiter, session.AKTION,  session.EIGENSCHAFT,
          session.DOCVORLAGEN, session.BRANCHE, session.PRODUKT};
}

// The texts of the first row a lookup by one id finds; empty when it finds
// none or fails (a lookup never raises).
QStringList firstRowTexts(db::Transaction* transaction, const QString& sql, int id) {
  if (transaction == nullptr) return {};
  try {
    db::Statement statement(*transaction, sql);
    statement.setParam(QStringLiteral("ID"), id);
    db::Cursor cursor = statement.openCursor();
    if (!cursor.fetch()) return {};
    QStringList texts;
    for (int column = 0; column < cursor.columnCount(); ++column) texts << cursor.value(column).toString();
    return texts;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

TSYSTEMDATA* SYSTEMDATA() { return g_systemData; }

TSYSTEMDATA::TSYSTEMDATA(core::TvelmSubSystem& subSystem, QObject* owner) : QObject(owner), subSystem_(subSystem) {
  g_systemData = this;
  showServiceNotice = [](unsigned char kind) { core::ShowUpdateDialog(kind); };
  LoginRunning = false;
  if (!core::applicationTag().abandoned()) {
    try {
      core::setCtiOptionQuery([&subSystem] { return subSystem.InternalOptions().UseCTI; });
      core::CreateStandardServices();
      servicesCreated_ = true;
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("TSYSTEMDATA.DataModuleCreate"));
    }
  }
  createMasterTables();
  try {
    userManager_ = std::make_unique<TvelmUser>(this);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSYSTEMDATA.DataModuleCreate"));
  }
  IBODatabase.addAfterConnectHook([this](db::Connection&) { openSessionObjects(); });
  IBODatabase.addBeforeDisconnectHook([this](db::Connection&) { closeSessionObjects(); });
}

TSYSTEMDATA::~TSYSTEMDATA() {
  try {
    disconnectSession();
    IBODatabase.clearHooks();
    // The private connections the workers gave back go with the session,
    // while the database client is still there to close them.
    db::ConnectionPool::instance().closeAll();
    if (servicesCreated_) {
      core::FreeStandardServices();
      core::setCtiOptionQuery({});
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSYSTEMDATA.DataModuleDestroy"));
  }
  if (g_systemData == this) g_systemData = nullptr;
}

void TSYSTEMDATA::createMasterTables() {
  auto table = [this](const QString& sql, const QString& updateTable) {
    auto* dataset = new dataset::Dataset(nullptr, this);
    dataset->setSql(sql);
    dataset->setUpdateTable(updateTable);
    return dataset;
  };
  // The password hash stays in the users module: the users table of the
  // forms has every column but CODE. The users form lists them by name.
  Mitarbeiter = table(QStringLiteral("select MITARBEITER_ID, NAME, VORNAME, ABTEILUNG, USERGROUP, ANSCHRIFT, "
                                     "TELEFON, TELEFAX, STATUS, LEV, JOBTITLE, ADRESSE, ADRDESS_ID from WORKER "
                                     "order by NAME, VORNAME"),
                      QStringLiteral("WORKER"));
  Mitarbeiter->addCalculatedField(QStringLiteral("MitarbeiterInfo"), db::ColumnType::VarChar, 401);
  Mitarbeiter->events.OnCalcFields = [](dataset::Dataset& d) {
    d.fieldByName(QStringLiteral("MitarbeiterInfo"))
        .setValue(QString(d.fieldByName(QStringLiteral("NAME")).asString() + QLatin1Char(' ') +
                          d.fieldByName(QStringLiteral("VORNAME")).asString()));
  };
  AKTION = table(QStringLiteral("select * from AKTION"), QStringLiteral("AKTION"));
  EIGENSCHAFT = table(QStringLiteral("select * from EIGENSCHAFT"), QStringLiteral("EIGENSCHAFT"));
  DOCVORLAGEN = table(QStringLiteral("select * from DOCSVORLAGEN where LSCHEME = :LSCHEME order by BEZEICHNUNG"),
                      QStringLiteral("DOCSVORLAGEN"));
  BRANCHE = table(QStringLiteral("select * from BRANCHE"), QStringLiteral("BRANCHE"));
  PRODUKT = table(QStringLiteral("select * from PRODUKT"), QStringLiteral("PRODUKT"));
  PRODUKT->addCalculatedField(QStringLiteral("DISPLAY_PRODUKTPREIS"), db::ColumnType::VarChar, 200);
  PRODUKT->events.OnCalcFields = [this](dataset::Dataset& d) {
    d.fieldByName(QStringLiteral("DISPLAY_PRODUKTPREIS"))
        .setValue(DisplayProductPrice(d.fieldByName(QStringLiteral("PREISJEEINHEIT")).value(),
                                      subSystem().InternalOptions().Money));
  };
}

// After every connect: the two transactions, the master tables bound to the
// new master transaction, the user object bound to the session, and the
// event listener registered with the server.
void TSYSTEMDATA::openSessionObjects() {
  work_ = std::make_unique<db::Transaction>(IBODatabase, autoCommitReadCommitted());
  master_ = std::make_unique<db::Transaction>(IBODatabase, autoCommitReadCommitted());
  for (dataset::Dataset* table : masterTablesInOrder(*this)) table->setTransaction(master_.get());
  if (userManager_) userManager_->setSession(&IBODatabase, work_.get());
  IB_Events1 = std::make_unique<db::EventListener>(IBODatabase);
  IB_Events1->setEvents({QString::fromLatin1(kNewAppointmentEvent)});
  connect(IB_Events1.get(), &db::EventListener::eventFired, this,
          [this](const QString& name, int count) { IB_Events1EventAlert(name, count); });
  IB_Events1->registerEvents();
}

// Before every disconnect: the listener is unregistered and nothing keeps
// the old transactions.
void TSYSTEMDATA::closeSessionObjects() {
  if (IB_Events1) IB_Events1->unregisterEvents();
  IB_Events1.reset();
  for (dataset::Dataset* table : masterTablesInOrder(*this)) table->setTransaction(nullptr);
  if (userManager_) userManager_->setSession(nullptr, nullptr);
  work_.reset();
  master_.reset();
}

void TSYSTEMDATA::disconnectSession() { IBODatabase.disconnect(); }

void TSYSTEMDATA::SetupConnection(db::Connection& Database) const { Database.setParams(preparedTenant()); }

void TSYSTEMDATA::PrepareConnection(db::Connection& Connection, core::TDataBaseInfo& Info) const {
  database::PrepareConnection(Connection, Info, subSystem());
}

bool TSYSTEMDATA::ConnectDatabase(core::TDataBaseInfo* Info, const core::TLoginInfo* Login) {
  const bool failed = RefreshSystemDatabase(Info, Login);
  if (hooks.setRefreshActive) hooks.setRefreshActive(true);
  return failed;
}

void TSYSTEMDATA::RunLogin() {
  LoginRunning = true;
  try {
    subSystem().ShowLogin(nullptr);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSYSTEMDATA.DataModuleCreate"));
    return;
  }
  LoginRunning = false;
}

void TSYSTEMDATA::switchdatabases(bool Active) {
  MasterDataFailed = false;
  for (dataset::Dataset* table : masterTablesInOrder(*this)) {
    try {
      if (table == DOCVORLAGEN) table->setParam(QStringLiteral("LSCHEME"), GetLanguageScheme());
      if (Active) {
        // Close first: an edit left by a failed post is discarded, and the
        // rows are read anew.
        table->Close();
        table->Open();
      } else {
        table->Close();
      }
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("tsystemdata.switchdatabases"));
      MasterDataFailed = true;
      return;
    }
  }
}

void TSYSTEMDATA::RefreshDatabases() {
  ui::WaitCursor wait(Qt::BusyCursor);
  try {
    const QVariant addressId = hooks.currentAddressId ? hooks.currentAddressId() : QVariant();
    if (work_) work_->commit();
    if (master_) master_->commit();
    switchdatabases(true);
    if (hooks.activateDataDatasets) hooks.activateDataDatasets(true);
    if (hooks.locateAddress && addressId.isValid()) hooks.locateAddress(addressId);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSystemData.RefreshDatabases;"));
  }
}

void TSYSTEMDATA::RefreshStammdata() {
  try {
    if (master_) master_->commit();
    switchdatabases(true);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSYSTEMDATA.RefreshStammdata;"));
  }
}

void TSYSTEMDATA::IBDelete(dataset::Dataset& Table) {
  try {
    Table.Delete();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("tsystemdata.IBDelete"));
    RefreshDatabases();
  }
}

QString TSYSTEMDATA::GetUserName(int UserId) const {
  const QStringList texts =
      firstRowTexts(work_.get(), QStringLiteral("select NAME, VORNAME from WORKER where MITARBEITER_ID = :ID"), UserId);
  return texts.isEmpty() ? QString() : texts.join(QLatin1Char(' '));
}

std::unique_ptr<core::TLoginInfo> TSYSTEMDATA::FindUser(const QString& LoginName) const {
  if (!work_) return nullptr;
  return database::FindUser(*work_, LoginName);
}

QString TSYSTEMDATA::GetBrancheName(int BrancheId) const {
  return firstRowTexts(master_.get(), QStringLiteral("select BRANCHE from BRANCHE where BRANCHE_ID = :ID"), BrancheId)
      .value(0);
}

InfList TSYSTEMDATA::GetTelefonaktionen(bool OnlyMine) const {
  InfList list;
  if (!master_) return list;
  try {
    QString sql = QStringLiteral("select AKTION_ID, AKTION_NAME from AKTION where LISTART = 1");
    if (OnlyMine) sql += QStringLiteral(" and MITARBEITER = :USERID");
    db::Statement statement(*master_, sql);
    if (OnlyMine) statement.setParam(QStringLiteral("USERID"), userManager_ ? userManager_->User() : -1);
    db::Cursor cursor = statement.openCursor();
    while (cursor.fetch()) {
      InfListItem item;
      item.text = cursor.value(1).toString();
      item.info.Id = cursor.value(0).toInt();
      item.info.Text = item.text;
      list.push_back(std::move(item));
    }
  } catch (const std::exception&) {
    // The walk stops where it failed; what was read is the answer.
  }
  return list;
}

QString TSYSTEMDATA::GetLanguageScheme() {
  const QString language = core::Translation::currentLanguage();
  if (language.size() < 2) return {};
  return language.left(2);
}

void TSYSTEMDATA::IB_Events1EventAlert(const QString& eventName, int) {
  if (eventName != QLatin1String(kNewAppointmentEvent)) return;
  core::ConsoleLog(QStringLiteral("TSYSTEMDATA.IB_Events1EventAlert"), 5);
  if (hooks.announceReminders) hooks.announceReminders();
}

}  // namespace velmora::database
