#include "desk/mainwindow/main_window_module.h"

#include "core/startup/startup_modules.h"
#include "desk/mainwindow/address_card_host.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_scripts.h"
#include "desk/mainwindow/window_attachments.h"

#include <QPointer>

namespace velmora::desk {

namespace {

QPointer<Tfrm_kdr1> g_mainWindow;

// The start-up's view of the window. It owns the window and its parts.
class StartedMainWindow : public core::StartupMainWindow {
 public:
  explicit StartedMainWindow(MainWindowParts parts) : parts_(std::move(parts)) {
    window_ = std::make_unique<Tfrm_kdr1>(*parts_.session, parts_.card.get());
    g_mainWindow = window_.get();
    if (parts_.attach) parts_.attach(*window_);
    attachRegisteredParts(*window_);
  }
  // The card goes first: a card widget sits in the window's panels and
  // unplugs itself from the window; then the window, then the session.
  ~StartedMainWindow() override {
    parts_.card.reset();
    window_.reset();
  }

  void InitGroups() override {
    if (parts_.initGroups) parts_.initGroups();
  }
  void LadeSchemaCommon(const QString& name) override {
    if (parts_.loadScheme) parts_.loadScheme(name);
  }
  void show() override { window_->show(); }
  void SetRefreshActive(bool active) override { window_->SetRefreshActive(active); }
  void showAddressTypeOfCurrentAddress() override { window_->RefreshMenus(); }
  void ShowStartupReminders() override { window_->ShowStartupReminders(); }

 private:
  MainWindowParts parts_;
  std::unique_ptr<Tfrm_kdr1> window_;
};

}  // namespace

void registerMainWindowModule(core::StartupModules& modules, MainWindowPartsFactory makeParts) {
  modules.createMainWindow = [makeParts]() -> std::unique_ptr<core::StartupMainWindow> {
    MainWindowParts parts = makeParts();
    if (!parts.session) return nullptr;
    return std::make_unique<StartedMainWindow>(std::move(parts));
  };
}

Tfrm_kdr1* MainWindow() { return g_mainWindow ? g_mainWindow.data() : windowRunningStartScripts(); }

}  // namespace velmora::desk
