#pragma once

#include "core/subsystem/login_provider.h"
#include "database/tenantcreate/first_administrator.h"

// The session layer's part of the login loop: the start and tenant dialogs,
// creating and testing tenant databases, and the login through the session
// module. The first administrator chosen in the create dialog is kept until
// the database is created with it.
namespace velmora::database {

class SessionLoginDialogs : public core::LoginDialogProvider {
 public:
  core::TDBOperation ShowLoginDialog(core::TvelmSubSystem& subSystem, core::TLoginInfo& login,
                                     const QString& userNameText) override;
  std::unique_ptr<core::TDataBaseInfo> ShowNewMandantDialog(core::TvelmSubSystem& subSystem) override;
  std::unique_ptr<core::TDataBaseInfo> ShowConnectDialog(core::TvelmSubSystem& subSystem) override;
  // Runs System/corebase.kdt of the program folder on a new database and
  // adds the first administrator; shows "Fehler beim erstellen der
  // Datenbank:" with the explained error when that fails.
  bool CreateMandantDatabase(core::TvelmSubSystem& subSystem, const core::TDataBaseInfo& info) override;
  bool TestConnection(core::TvelmSubSystem& subSystem, const core::TDataBaseInfo& info) override;
  // Opens the tenant of login.DatabaseId and logs the user in through the
  // session module (created when missing); the tenant becomes the current
  // one of the tenant list.
  bool Login(core::TvelmSubSystem& subSystem, core::TLoginInfo& login) override;
  void RunEnvironmentTest(core::TvelmSubSystem& subSystem) override;

  // The first user of the next tenant created (set by the create dialog).
  TFirstAdministrator administrator;
};

}  // namespace velmora::database
