#pragma once

#include <QString>

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::database {
class TvmCommonUserRights;
}

// What the main window needs of the session, the central data module and
// the appointment manager. The program's implementation sits over
// TSYSTEMDATA and TDATA; tests give their own.
namespace velmora::desk {

class DesktopSession {
 public:
  virtual ~DesktopSession() = default;

  virtual const core::TvelmOptions& options() const = 0;
  // The user-rights object of TDATA (vmUserRights1).
  virtual database::TvmCommonUserRights* userRights() = 0;

  // Rows of the search result SQL_SEARCH; -1 while it is closed.
  virtual int searchResultCount() const = 0;
  // The search-result navigation (direction 0 next, 1 prior, 2 last, 3
  // first); false when it did not move the card.
  virtual bool navigateSearchResult(int direction) = 0;
  // The current row of the open search result is its first or its last.
  virtual bool searchResultAtFirst() = 0;
  virtual bool searchResultAtLast() = 0;

  // Panels 1 and 2 of the status bar.
  virtual QString tenantDescription() const = 0;
  virtual QString currentUserName() const = 0;

  // DOCVORLAGEN and AKTION have rows.
  virtual bool hasTemplates() const = 0;
  virtual bool hasCampaigns() const = 0;

  // LastCount of the appointment manager (-1: none).
  virtual int appointmentLastCount() const = 0;

  // TvelmUser.ApplyCurrentUser and TvelmUser.ShowGreeting.
  virtual void applyCurrentUser() = 0;
  virtual void showGreeting() = 0;

  // User change: keep copies of the current login and tenant, run the
  // session's login loop; reconnect with the kept copies.
  virtual void rememberLogin() = 0;
  virtual void runLogin() = 0;
  virtual void reconnectRemembered() = 0;
  // "Aktualisieren": soft restart on the current tenant.
  virtual void softRestart() = 0;
  // The end of the window's close, once nothing keeps it open: orders
  // without a contact are deleted.
  virtual void closeDesktop() = 0;
};

}  // namespace velmora::desk
