#include "core/startup/update_reminder.h"

#include "core/log/velmconsole.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

namespace velmora::core {

namespace {

constexpr int kAskEvery = 133;
const QString kCounter = QStringLiteral("AutoCounter");

bool readFlag(const registry::Registry& env) {
  try {
    return env.ReadString(QStringLiteral("AutoUpdate")) == QLatin1String("1");
  } catch (const registry::RegistryError& e) {
    ConsoleLogException(e, QStringLiteral("TSubSYSTEM.DataModuleCreate"));
    return false;
  }
}

// This start's counter, stored for the next start.
int countThisStart(registry::Registry& env) {
  int counter = 1;
  try {
    const int stored = env.ReadInteger(kCounter);
    if (stored < kAskEvery) counter = stored + 1;
  } catch (const registry::RegistryError& e) {
    if (e.kind() != registry::RegistryError::Kind::ValueNotFound)
      ConsoleLogException(e, QStringLiteral("TSubSYSTEM.DataModuleCreate"));
  }
  env.WriteInteger(kCounter, counter);
  return counter;
}

}  // namespace

bool countStartAndAskForUpdate(const std::function<bool()>& askAutoUpdateQuestion) {
  registry::Registry env(registry::HKEY_CURRENT_USER);
  env.OpenKey(QStringLiteral("Software\\korrand\\velm1\\Env"), true);
  bool wish = readFlag(env);
  if (countThisStart(env) >= kAskEvery && askAutoUpdateQuestion()) wish = true;
  return wish;
}

}  // namespace velmora::core
