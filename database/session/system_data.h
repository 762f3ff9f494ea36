#pragma once

#include "core/branding/system_types.h"
#include "database/session/session_hooks.h"
#include "database/strings/inf_common.h"
#include "platform/db/connection.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace velmora::core {
class TvelmSubSystem;
}
namespace velmora::dataset {
class Dataset;
}
namespace velmora::db {
class EventListener;
class Transaction;
}  // namespace velmora::db

// The one database session of the desktop program: the connection to the
// current tenant, its two auto-commit read-committed transactions (work and
// master data), the master tables every form reads, the current user, the
// listener for "EV_NEWENG", and the connect / switch / refresh sequence.
//
// States: not connected (after creation, after a failed login or connect)
// -> connected without a user (between connect and login) -> connected with
// a user (after a successful RefreshSystemDatabase). RefreshSystemDatabase is
// the only way in; every failed login or open leaves it not connected.
//
// The connection and the transactions belong to the main thread. Worker
// threads get their own connection, prepared by SetupConnection from the
// tenant the session prepared last.
namespace velmora::database {

class TvelmUser;

class TSYSTEMDATA : public QObject {
  Q_OBJECT

 public:
  // DataModuleCreate: creates the service registry with the standard
  // services (unless the start is abandoned) and the user object; does not
  // connect. The object becomes SYSTEMDATA().
  explicit TSYSTEMDATA(core::TvelmSubSystem& subSystem, QObject* owner = nullptr);
  // DataModuleDestroy: disconnects and frees the service registry.
  ~TSYSTEMDATA() override;

  db::Connection IBODatabase;
  // Null while not connected.
  db::Transaction* IBOTransaction() const { return work_.get(); }
  db::Transaction* IBOSysTransaction() const { return master_.get(); }

  // Master tables, bound to IBOSysTransaction.
  dataset::Dataset* Mitarbeiter = nullptr;  // WORKER without the password column
  dataset::Dataset* AKTION = nullptr;
  dataset::Dataset* EIGENSCHAFT = nullptr;
  dataset::Dataset* DOCVORLAGEN = nullptr;  // DOCSVORLAGEN of the interface language
  dataset::Dataset* BRANCHE = nullptr;
  dataset::Dataset* PRODUKT = nullptr;

  TvelmUser& UserManager() const { return *userManager_; }
  // The sub-system object the session belongs to (options, folders).
  core::TvelmSubSystem& ownerSubSystem() const { return subSystem_; }

  bool LoginRunning = false;
  bool MasterDataFailed = false;

  SessionHooks hooks;
  // Runs on the main thread for every "EV_NEWENG" alert: an appointment was
  // given to a user (the reminders). The same slot as hooks.announceReminders.
  void setNewAppointmentEventHandler(std::function<void()> handler) { hooks.announceReminders = std::move(handler); }
  // How the service notice is shown (the desktop service notice by default).
  std::function<void(unsigned char kind)> showServiceNotice;

  // The tenant prepared last and the last login request; null before.
  const core::TDataBaseInfo* PreparedDatabaseInfo() const { return preparedInfo_.get(); }
  const core::TLoginInfo* PreparedLoginInfo() const { return preparedLogin_.get(); }

  // Gives the connection the prepared tenant's settings without connecting.
  // Raises NoPreparedTenant ("No prepared connection info found!
  // RefreshSystemDatabase.") before a tenant was prepared.
  void SetupConnection(db::Connection& Database) const;
  void PrepareConnection(db::Connection& Connection, core::TDataBaseInfo& Info) const;

  // The connect / switch / refresh sequence; true means failed. A given
  // Info becomes the prepared tenant ("New start" or "New client"); without
  // one the current tenant is re-read ("Soft restart"). Raises
  // NoPreparedTenant when there is neither. A server tenant given with the
  // Path "localhost" keeps "127.0.0.1" in Info afterwards.
  bool RefreshSystemDatabase(core::TDataBaseInfo* Info, const core::TLoginInfo* Login);
  // RefreshSystemDatabase, then the main window's address refresh on.
  bool ConnectDatabase(core::TDataBaseInfo* Info, const core::TLoginInfo* Login);
  // Checks the request (or the prepared login) against WORKER and makes
  // the user current; true means refused, with the message shown and the
  // session disconnected.
  bool Login(std::unique_ptr<core::TLoginInfo>& Found, const core::TLoginInfo* Request);
  // One run of the sub-system object's login loop.
  void RunLogin();

  // The answer to a concurrent change: commits both transactions' work and
  // reads the master tables and the central data module again, staying on
  // the current address.
  void RefreshDatabases();
  void RefreshStammdata();
  // Opens or closes the master tables in their fixed order; the first that
  // fails is logged, sets MasterDataFailed and leaves the rest as they are.
  void switchdatabases(bool Active);
  // Called after every post or statement on the session's connection; the
  // auto-commit transactions commit by themselves.
  void AfterWrite() {}
  // Deletes the current row; a failure is logged and the data refreshed.
  void IBDelete(dataset::Dataset& Table);

  // Lookups; main thread only.
  QString GetUserName(int UserId) const;  // NAME + " " + VORNAME, empty when none
  std::unique_ptr<core::TLoginInfo> FindUser(const QString& LoginName) const;
  QString GetBrancheName(int BrancheId) const;
  // The phone campaigns (LISTART 1), with OnlyMine those of the current
  // user; an error ends the list where it happened.
  InfList GetTelefonaktionen(bool OnlyMine) const;
  // The first two letters of the interface language; empty when shorter.
  static QString GetLanguageScheme();

 private:
  enum class Strategy { NewStart, NewClient, SoftRestart };

  // The steps of RefreshSystemDatabase (refresh_system_database.cpp).
  bool runRefreshSteps(Strategy strategy, const core::TLoginInfo* Login);
  bool openTenant(Strategy strategy);
  // False when the tenant's schema is the current one; else the tenant was
  // refused (or its update failed), the user told why, and the session is
  // disconnected.
  bool checkSchemaVersion();
  bool updateSchema();
  bool reconnect(const QString& failurePlace);
  void loadTenantData();

  void createMasterTables();
  void openSessionObjects();
  void closeSessionObjects();
  void disconnectSession();
  void IB_Events1EventAlert(const QString& eventName, int eventCount);
  core::TvelmSubSystem& subSystem() const { return subSystem_; }

  core::TvelmSubSystem& subSystem_;
  std::unique_ptr<TvelmUser> userManager_;
  std::unique_ptr<db::Transaction> work_;
  std::unique_ptr<db::Transaction> master_;
  std::unique_ptr<db::EventListener> IB_Events1;
  std::unique_ptr<core::TDataBaseInfo> preparedInfo_;
  std::unique_ptr<core::TLoginInfo> preparedLogin_;
  db::ConnectionParams preparedParams_;
  bool servicesCreated_ = false;
};

// The session, or null while none exists.
TSYSTEMDATA* SYSTEMDATA();

}  // namespace velmora::database
