#pragma once

#include "core/branding/system_types.h"

#include <QString>

#include <memory>

// The pieces of the login loop that belong to the session and database
// layers: the start dialog, the tenant dialogs, creating and testing a
// tenant database, the login itself and the environment test. The session
// layer implements this interface and hands it to the sub-system object
// (TvelmSubSystem::setLoginDialogProvider); the loop around them, its
// messages and the tenant list are the sub-system object's.
namespace velmora::core {

class TvelmSubSystem;

class LoginDialogProvider {
 public:
  virtual ~LoginDialogProvider() = default;

  // The start dialog (ShowLoginDialog). userNameText prefills the user name
  // field (empty when there was no previous login). Fills login and gives
  // the action the user chose.
  virtual TDBOperation ShowLoginDialog(TvelmSubSystem& subSystem, TLoginInfo& login, const QString& userNameText) = 0;

  // The new-tenant and the connect dialogs; nullptr when cancelled.
  virtual std::unique_ptr<TDataBaseInfo> ShowNewMandantDialog(TvelmSubSystem& subSystem) = 0;
  virtual std::unique_ptr<TDataBaseInfo> ShowConnectDialog(TvelmSubSystem& subSystem) = 0;

  // Creates the tenant database (CreateMandantDatabase): true on success;
  // on failure it has shown "Fehler beim erstellen der Datenbank:" itself.
  virtual bool CreateMandantDatabase(TvelmSubSystem& subSystem, const TDataBaseInfo& info) = 0;

  // A throw-away connection to the tenant (TestConnection). On failure it
  // sets subSystem.LastConnectionErr to the explained error
  // (TvelmSubSystem::ExplainConnectionError) and gives false.
  virtual bool TestConnection(TvelmSubSystem& subSystem, const TDataBaseInfo& info) = 0;

  // Opens the tenant and logs the user in (Login). False: try again. An
  // exception reaches the loop, which shows it with LastConnectionErr.
  virtual bool Login(TvelmSubSystem& subSystem, TLoginInfo& login) = 0;

  // The environment test (action envcheck).
  virtual void RunEnvironmentTest(TvelmSubSystem& subSystem) = 0;
};

// What the login loop needs of the program around it; the start-up
// implements it.
class LoginLoopHost {
 public:
  virtual ~LoginLoopHost() = default;

  // Whether the main window exists already (a tenant change from the
  // running program, not the start).
  virtual bool mainWindowExists() const = 0;

  // Abandons the start: application tag 15 and termination requested.
  virtual void abandonStart() = 0;
};

}  // namespace velmora::core
