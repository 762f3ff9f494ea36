#include "core/startup/registry_values.h"

#include "core/log/velmconsole.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

namespace velmora::core {

QString readRegistryString(registry::Hive hive, const QString& key, const QString& name, const QString& place) {
  try {
    registry::Registry reg(hive);
    if (!reg.OpenKeyReadOnly(key)) return {};
    return reg.ReadString(name);
  } catch (const registry::RegistryError& e) {
    ConsoleLogException(e, place);
    return {};
  }
}

}  // namespace velmora::core
