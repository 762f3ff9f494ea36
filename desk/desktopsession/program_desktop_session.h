#pragma once

#include "database/rights/user_rights.h"
#include "database/strings/strings_data.h"
#include "desk/mainwindow/desktop_session.h"

#include <memory>

namespace velmora::core {
class TDataBaseInfo;
class TvelmSubSystem;
class TLoginInfo;
}  // namespace velmora::core
namespace velmora::database {
class Tdb_STOREDPROC;
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// The main window's session in the program: the logged-in TSYSTEMDATA, the
// central data module TDATA and the sub-system object. It owns the user's
// rights component (reloaded by the user manager on ApplyCurrentUser) and
// the data modules the start made, so that they go after the window and its
// card and before the session.
namespace velmora::desk {

class Tfrm_kdr1;

class ProgramDesktopSession : public DesktopSession {
 public:
  ProgramDesktopSession(database::TSYSTEMDATA& session, database::TDATA& data, core::TvelmSubSystem& subSystem);
  ~ProgramDesktopSession() override;

  // The session's refresh switch drives the window's (the answer to a
  // concurrent change turns the card's refresh off and on again), and the
  // session's reload of the desktop runs the window's start data.
  void attachWindow(Tfrm_kdr1& window);
  // Takes over the modules the start created (destroyed data first).
  void adoptModules(std::unique_ptr<database::Tdb_STOREDPROC> procedures, std::unique_ptr<database::TDATA> data);

  const core::TvelmOptions& options() const override;
  database::TvmCommonUserRights* userRights() override { return &rights_; }
  int searchResultCount() const override;
  bool navigateSearchResult(int direction) override;
  bool searchResultAtFirst() override;
  bool searchResultAtLast() override;
  QString tenantDescription() const override;
  QString currentUserName() const override;
  bool hasTemplates() const override;
  bool hasCampaigns() const override;
  // The appointment manager is not part of the program yet: no count.
  int appointmentLastCount() const override { return -1; }
  void applyCurrentUser() override;
  void showGreeting() override;
  void rememberLogin() override;
  void runLogin() override;
  void reconnectRemembered() override;
  void softRestart() override;
  void closeDesktop() override;

 private:
  database::TSYSTEMDATA& session_;
  database::TDATA& data_;
  core::TvelmSubSystem& subSystem_;
  database::TIBData strings_;
  database::TvmUserRights rights_;
  std::unique_ptr<core::TDataBaseInfo> rememberedTenant_;
  std::unique_ptr<core::TLoginInfo> rememberedLogin_;
  std::unique_ptr<database::Tdb_STOREDPROC> procedures_;
  std::unique_ptr<database::TDATA> ownedData_;
};

}  // namespace velmora::desk
