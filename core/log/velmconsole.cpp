#include "core/log/velmconsole.h"

#include "core/log/command_line.h"
#include "core/log/exception_message.h"
#include "core/log/log_clock.h"
#include "core/log/log_file.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <mutex>
#include <optional>

namespace velmora::core {

namespace {

const QString kNormalLog = QStringLiteral("C:\\velmora.log");
const QString kDebugLog = QStringLiteral("C:\\verudevur.log");

struct ConsoleState {
  std::mutex mutex;
  QStringList messages;
  std::function<bool()> isScriptDebugMode;
};

ConsoleState& consoleState() {
  static ConsoleState state;
  return state;
}

// The line of a kind; none for kinds 6 and higher.
std::optional<QString> consoleLine(const QString& text, int kind, const QDateTime& now) {
  const QString date = logDate(now);
  const QString time = logTime(now);
  switch (kind) {
    case 0:
      return QStringLiteral("<DEADLOCK>") + text + QStringLiteral(" <TIME> ") + time + QStringLiteral(", ") + date +
             QStringLiteral("</TIME> </DEADLOCK>");
    case 1:
    case 2:
    case 3:
      return QStringLiteral("logged at ") + date + QStringLiteral(", ") + time + QStringLiteral(" with message: ") +
             text;
    case 4: return text + QStringLiteral(" (") + date + QStringLiteral(", ") + time + u')';
    case 5: return QStringLiteral("DEBUG: ") + text + QStringLiteral(" (") + time + QStringLiteral(", ") + date + u')';
    default: return std::nullopt;
  }
}

void writeConsoleLine(const QString& text, int kind) {
  if (loggingSwitchedOff()) return;
  try {
    const std::optional<QString> line = consoleLine(text, kind, logNow());
    const QString path = logFilePath(kind == 4 ? kDebugLog : kNormalLog);
    if (line)
      appendLogLine(path, *line);
    else
      touchLogFile(path);
  } catch (...) {
    // A log that cannot be written must not disturb the caller.
  }
}

}  // namespace

void ConsoleLog(const QString& text, int kind) {
  writeConsoleLine(text, kind);
  // The console shows what the latest error said, also when the line could
  // not be written or logging is switched off.
  if (kind == 2 || kind == 3) {
    ConsoleState& state = consoleState();
    std::lock_guard lock(state.mutex);
    state.messages = QStringList{text};
  }
}

void ConsoleLogException(const std::exception& e, const QString& where) {
  ConsoleLog(
      QStringLiteral("EXCEPTION:AUTOHANDLE:COMPONENT=") + where + QStringLiteral(":ERROR=") + exceptionMessage(e), 1);
}

void ConsoleLogWarning(const QString& text) { ConsoleLog(QStringLiteral("WARN:USERHANDLING:TEXT=") + text, 1); }

void ConsoleLogLocation(const std::exception& e, const QString& part1, const QString& part2) {
  ConsoleLog(part1 + u':' + part2 + QStringLiteral(":LOCATION:") + exceptionMessage(e), 1);
}

void ConsoleLogDatabase(int code, const QString& name) {
  if (code == 0)
    ConsoleLog(ui::translate("can not open %s database. cancel process.").replace(QStringLiteral("%s"), name), 1);
  else if (code == 1)
    ConsoleLog(ui::translate("an error was registred."), 1);
}

void ConsoleScriptError(const std::exception& e, const QString& routine) {
  std::function<bool()> isScriptDebugMode;
  {
    ConsoleState& state = consoleState();
    std::lock_guard lock(state.mutex);
    isScriptDebugMode = state.isScriptDebugMode;
  }
  if (isScriptDebugMode && isScriptDebugMode())
    ui::showMessage(QStringLiteral("velmScript CUSTOMIZING ERROR in Routine \"") + routine +
                    QStringLiteral("\".\n\nDer benutzerdefinierte Skript erzeugte den Fehler : \"") +
                    exceptionMessage(e) + u'"');
  ConsoleLogException(e, routine);
}

void setScriptDebugModeQuery(std::function<bool()> isScriptDebugMode) {
  ConsoleState& state = consoleState();
  std::lock_guard lock(state.mutex);
  state.isScriptDebugMode = std::move(isScriptDebugMode);
}

QStringList ConsoleMessages() {
  ConsoleState& state = consoleState();
  std::lock_guard lock(state.mutex);
  return state.messages;
}

}  // namespace velmora::core
