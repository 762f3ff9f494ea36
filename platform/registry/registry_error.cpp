#include "platform/registry/registry_error.h"

namespace velmora::registry {

RegistryError::RegistryError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

RegistryError invalidDataTypeError(const QString& valueName) {
  return RegistryError(RegistryError::Kind::InvalidDataType,
                       QStringLiteral("Ungültiger Datentyp für '%1'").arg(valueName));
}

RegistryError valueNotFoundError(const QString& valueName) {
  return RegistryError(RegistryError::Kind::ValueNotFound,
                       QStringLiteral("Fehler beim Lesen der Daten für '%1'").arg(valueName));
}

}  // namespace velmora::registry
