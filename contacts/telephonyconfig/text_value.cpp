/*
 * Separates a missing value from a failing registry: an absent name or a wrong data type gives
 * nullopt, while any other RegistryError goes on to the caller.
 */
#include "contacts/telephonyconfig/text_value.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

namespace velmora::contacts {

std::optional<QString> readTextValue(const registry::Registry& reg, const QString& name) {
  if (!reg.ValueExists(name)) return std::nullopt;
  try {
    return reg.ReadString(name);
  } catch (const registry::RegistryError& error) {
    if (error.kind() == registry::RegistryError::Kind::InvalidDataType) return std::nullopt;
    throw;
  }
}

}  // namespace velmora::contacts
