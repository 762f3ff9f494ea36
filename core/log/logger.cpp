#include "core/log/logger.h"

#include "core/log/exception_message.h"
#include "core/log/log_clock.h"
#include "core/log/log_file.h"
#include "platform/ui/message_service.h"

#include <mutex>

namespace velmora::core {

namespace {

struct LoggerName {
  std::mutex mutex;
  QString fileName = QStringLiteral("C:\\velmora.log");
};

LoggerName& loggerName() {
  static LoggerName name;
  return name;
}

}  // namespace

void setLoggerBrandName(const QString& brandName) {
  LoggerName& name = loggerName();
  std::lock_guard lock(name.mutex);
  name.fileName = QStringLiteral("C:\\") + brandName + QStringLiteral(".log");
}

QString loggerFileName() {
  LoggerName& name = loggerName();
  std::lock_guard lock(name.mutex);
  return name.fileName;
}

void WriteLog(const QString& text) {
  if (loggingSwitchedOff()) return;
  try {
    const QDateTime now = logNow();
    appendLogLine(logFilePath(loggerFileName()),
                  text + QStringLiteral(" (") + logDate(now) + QStringLiteral(", ") + logTime(now) + u')');
  } catch (const std::exception& e) {
    if (HasSwitch(QStringLiteral("/extdebug")))
      ui::showMessage(QStringLiteral("Error while logging: ") + exceptionMessage(e));
    throw SilentAbort(QStringLiteral("Logging message failed!"));
  }
}

void LogException(const std::exception& e, const QString& where) {
  WriteLog(QStringLiteral("EXCEPTION:AUTOHANDLE:COMPONENT=") + where + QStringLiteral(":ERROR=") + exceptionMessage(e));
}

}  // namespace velmora::core
