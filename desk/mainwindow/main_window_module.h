#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace velmora::core {
struct StartupModules;
}

// Puts the main window into the program's start: the start-up creates it
// after the data modules, shows it, loads the standard desktop and runs the
// end of start (core/startup/startup_modules.h).
namespace velmora::desk {

class AddressCardHost;
class DesktopSession;
class Tfrm_kdr1;

// What the window is made over: the session, and the address card (which
// may be null until the card exists). attach, when set, runs once the window
// exists (a card widget puts itself into the window's panels there).
struct MainWindowParts {
  std::unique_ptr<DesktopSession> session;
  std::unique_ptr<AddressCardHost> card;
  std::function<void(Tfrm_kdr1&)> attach;
  // The data-field groups of the card and the desktop layouts (not set: the
  // window has none).
  std::function<void()> initGroups;
  std::function<void(const QString& scheme)> loadScheme;
};
using MainWindowPartsFactory = std::function<MainWindowParts()>;

// Sets modules.createMainWindow: each call makes the parts, the window over
// them, and hands the start-up its view of the window.
void registerMainWindowModule(core::StartupModules& modules, MainWindowPartsFactory makeParts);

// The window the start-up created last; null before and after. While a
// window is built and runs its start scripts, that window.
Tfrm_kdr1* MainWindow();

}  // namespace velmora::desk
