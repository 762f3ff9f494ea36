#include "database/datamodule/script_events.h"

#include "core/log/velmconsole.h"

namespace velmora::database {

void LoggedScriptEvents::fire(const QString& objectName, const QString& eventName) {
  core::ConsoleLog(QStringLiteral("script event %1.%2 not run: no script host").arg(objectName, eventName), 5);
}

}  // namespace velmora::database
