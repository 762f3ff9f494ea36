#include "core/services/velm_scripts.h"

#include "core/log/velmconsole.h"
#include "platform/os/folders.h"

namespace velmora::core {

namespace {

bool notRun(const QString& what) {
  ConsoleLog(what + QStringLiteral(" not run: no script host"), 5);
  return false;
}

}  // namespace

TvelmScripts::TvelmScripts()
    : ScriptFolder(os::programFolderWithSeparator() + QStringLiteral("Scripts/")),
      SystemFolder(os::programFolderWithSeparator() + QStringLiteral("System/")) {}

bool TvelmScripts::ExecuteEvent(const QString& ScriptName, const QString& EventName) {
  return notRun(QStringLiteral("script event ") + ScriptName + QLatin1Char('_') + EventName);
}

bool TvelmScripts::ExecuteSystemScript(const QString& FileName, int) {
  return notRun(QStringLiteral("system script ") + FileName);
}

bool TvelmScripts::ExecuteSystemScriptRoutine(const QString& FileName, const QString& RoutineName) {
  return notRun(QStringLiteral("system script routine ") + FileName + QLatin1Char('.') + RoutineName);
}

}  // namespace velmora::core
