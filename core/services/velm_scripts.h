#pragma once

#include "core/servicebase/std_sys_service.h"

#include <QString>

#include <functional>

namespace velmora::script {
class Scripter;
}

namespace velmora::core {

// The script manager service "SCRIPTER" as the lower layers see it: it owns
// the program's Scripts and System folders (the configuration file service
// builds its file names on SystemFolder) and fires the named script events
// and system scripts. The script host (scripting/manager) derives the real
// manager from it and registers it for the key; without the host every
// event and system script reports false and says so in the debug log.
class TvelmScripts : public StdSysService {
 public:
  // ScriptFolder and SystemFolder are the program folder + "Scripts/" and
  // "System/" from here on.
  TvelmScripts();

  QString ScriptFolder;
  QString SystemFolder;
  // The script object whose dialog the customize manager works on.
  QString ScriptObjectName;
  // The scripter in which the next event runs; forms set their own before
  // they fire an event, PrepareScripter sets the engine's Pascal scripter.
  script::Scripter* ScriptComp = nullptr;
  // Set by the main window while it exists: makes its form scripter the
  // current one with its named objects (PreparevelmScript); false when the
  // scripter could not be prepared.
  std::function<bool()> PrepareDesktopScripter;

  bool GetIsEnabled() const override { return true; }

  // Fires ScriptName + "_" + EventName of the package ScriptName + ".vmf".
  virtual bool ExecuteEvent(const QString& ScriptName, const QString& EventName);
  // Runs SystemFolder + FileName with library set 0, 1 or 2.
  virtual bool ExecuteSystemScript(const QString& FileName, int LibrarySet);
  virtual bool ExecuteSystemScriptRoutine(const QString& FileName, const QString& RoutineName);
  // The engine's own Pascal scripter becomes ScriptComp, halted and empty.
  virtual void PrepareScripter() {}
  // True when the script mode CC# is above 0.
  virtual bool GetvmExec() const { return false; }
};

}  // namespace velmora::core
