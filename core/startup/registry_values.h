#pragma once

#include "platform/registry/hive.h"

#include <QString>

// Reading single start-up settings where a value of the wrong kind must not
// stop the start: it is logged and read as empty.
namespace velmora::core {

// The string value of an existing key (the key is not created); empty when
// the key or the value is missing, or when the value is no string (then
// logged with the place).
QString readRegistryString(registry::Hive hive, const QString& key, const QString& name, const QString& place);

}  // namespace velmora::core
