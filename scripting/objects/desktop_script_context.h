#pragma once

#include <QString>

#include <functional>

// The program objects the desktop's script objects work on. Every member may
// be missing (a test, a script run before the login): an operation that
// needs a missing one does nothing and answers false or nil where the
// operation says so, otherwise it raises a script error that names what is
// missing.
namespace velmora::core {
class TvelmSubSystem;
}
namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database
namespace velmora::desk {
class Tfrm_kdr1;
}

namespace velmora::scripting {

class ScriptHostAccess;

struct DesktopScriptContext {
  // The main window while it exists (desk::MainWindow() in the program).
  std::function<desk::Tfrm_kdr1*()> mainWindow;
  database::TDATA* data = nullptr;
  database::TSYSTEMDATA* session = nullptr;
  core::TvelmSubSystem* subSystem = nullptr;
  ScriptHostAccess* scripts = nullptr;
  // The main window prepares its form scripter again (after the address
  // moved, before the event "Desktop"/"OnAdressBrowse").
  std::function<void()> prepareMainWindowScripter;
  // Runs the tools-manager entry of that caption (the tools list
  // "Imports\config.ini").
  std::function<void(const QString& caption)> runTool;

  desk::Tfrm_kdr1* window() const { return mainWindow ? mainWindow() : nullptr; }
};

}  // namespace velmora::scripting
