#include "core/log/command_line.h"

#include <QCoreApplication>

#include <mutex>
#include <optional>

namespace velmora::core {

namespace {
std::mutex overrideMutex;
std::optional<QStringList> parametersForTesting;
}  // namespace

QStringList commandLineParameters() {
  {
    std::lock_guard lock(overrideMutex);
    if (parametersForTesting) return *parametersForTesting;
  }
  QStringList arguments = QCoreApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  return arguments;
}

bool HasSwitch(const QString& switchName) {
  const QString wanted = switchName.toLower();
  for (const QString& parameter : commandLineParameters())
    if (parameter.toLower() == wanted) return true;
  return false;
}

bool loggingSwitchedOff() { return HasSwitch(QStringLiteral("/nologging")); }

void setCommandLineForTesting(const QStringList& parameters) {
  std::lock_guard lock(overrideMutex);
  parametersForTesting = parameters;
}

}  // namespace velmora::core
