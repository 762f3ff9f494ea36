#include "database/datamodule/script_events.h"

#include "core/log/velmconsole.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"

namespace velmora::database {

void ServiceScriptEvents::fire(const QString& objectName, const QString& eventName) {
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts == nullptr) {
    core::ConsoleLog(QStringLiteral("script event %1.%2 not run: no script service").arg(objectName, eventName), 5);
    return;
  }
  try {
    if (objectName == QLatin1String("DATABASE")) scripts->PrepareScripter();
    if (objectName == QLatin1String("Desktop") &&
        !(scripts->PrepareDesktopScripter && scripts->PrepareDesktopScripter()))
      return;
    if (!scripts->ExecuteEvent(objectName, eventName))
      core::ConsoleLog(QStringLiteral("velmScript %1 - %2 execute=false").arg(objectName, eventName), 1);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDATA.") + objectName + QLatin1Char('.') + eventName);
  }
}

}  // namespace velmora::database
