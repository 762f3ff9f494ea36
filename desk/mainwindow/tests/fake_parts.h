#pragma once

#include "core/options/velm_options.h"
#include "database/rights/common_user_rights.h"
#include "desk/mainwindow/address_card_host.h"
#include "desk/mainwindow/desktop_session.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <vector>

// A session and an address card for driving the main window in tests: they
// hold plain state and record what the window asked of them.
namespace velmora::desk::testing {

class FakeSession : public DesktopSession {
 public:
  core::TvelmOptions opts;
  database::TvmCommonUserRights rights;
  int searchRows = -1;
  bool searchMoves = false;
  bool searchAtFirst = true;
  bool searchAtLast = true;
  QString tenant = QStringLiteral("Musterfirma");
  QString user = QStringLiteral("Anna Berg");
  bool templates = true;
  bool campaigns = true;
  int lastCount = -1;
  bool failApplyUser = false;
  std::vector<int> searchDirections;
  QStringList calls;

  const core::TvelmOptions& options() const override { return opts; }
  database::TvmCommonUserRights* userRights() override { return &rights; }
  int searchResultCount() const override { return searchRows; }
  bool navigateSearchResult(int direction) override {
    searchDirections.push_back(direction);
    return searchMoves;
  }
  bool searchResultAtFirst() override { return searchAtFirst; }
  bool searchResultAtLast() override { return searchAtLast; }
  QString tenantDescription() const override { return tenant; }
  QString currentUserName() const override { return user; }
  bool hasTemplates() const override { return templates; }
  bool hasCampaigns() const override { return campaigns; }
  int appointmentLastCount() const override { return lastCount; }
  void applyCurrentUser() override {
    if (failApplyUser) throw std::runtime_error("kein Benutzer");
    rights.Refresh();
  }
  void showGreeting() override { calls << QStringLiteral("greeting"); }
  void rememberLogin() override { calls << QStringLiteral("remember"); }
  void runLogin() override { calls << QStringLiteral("login"); }
  void reconnectRemembered() override { calls << QStringLiteral("reconnect"); }
  void softRestart() override { calls << QStringLiteral("softRestart"); }
  void closeDesktop() override { calls << QStringLiteral("closeDesktop"); }
};

class FakeCard : public AddressCardHost {
 public:
  bool active = true;
  int rows = 3;
  int current = 0;  // index of the current address
  bool browse = true;
  bool saveKeepsInput = false;  // a failing check keeps the form open
  int type = 1;
  int lock = 0;
  QString web;
  std::vector<AddressMove> moves;
  QStringList calls;

  bool addressDataActive() const override { return active; }
  int addressCount() const override { return rows; }
  bool isBrowsing() const override { return browse; }
  void moveAddress(AddressMove move) override {
    moves.push_back(move);
    switch (move) {
      case AddressMove::Prior: current = std::max(current - 1, 0); break;
      case AddressMove::Next: current = std::min(current + 1, rows - 1); break;
      case AddressMove::First: current = 0; break;
      case AddressMove::Last: current = rows - 1; break;
    }
  }
  bool atFirstAddress() override { return rows == 0 || current <= 0; }
  bool atLastAddress() override { return rows == 0 || current >= rows - 1; }
  int currentType() const override { return type; }
  void beginEdit() override {
    browse = false;
    calls << QStringLiteral("edit");
  }
  void newAddress() override {
    browse = false;
    calls << QStringLiteral("new");
  }
  void saveAddress() override {
    calls << QStringLiteral("save");
    if (!saveKeepsInput) browse = true;
  }
  void cancelInput() override {
    browse = true;
    calls << QStringLiteral("cancel");
  }
  void deleteAddress() override { calls << QStringLiteral("delete"); }
  void setInputMode() override { calls << QStringLiteral("input"); }
  void setReadOnlyMode() override { calls << QStringLiteral("readonly"); }
  void setRefreshActive(bool on) override {
    calls << (on ? QStringLiteral("refresh on") : QStringLiteral("refresh off"));
  }
  QString webAddress() const override { return web; }
  int marketingLock() const override { return lock; }
  void setAddressLock(int mode) override {
    lock = mode;
    calls << QStringLiteral("lock %1").arg(mode);
  }
};

}  // namespace velmora::desk::testing
