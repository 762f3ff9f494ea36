#pragma once

#include <QString>

#include <optional>

namespace velmora::registry {
class Registry;
}

// The telephony settings keep every value as a text. A value that is
// missing, or was stored as a number by some other tool, reads as missing;
// an empty text is a value.
namespace velmora::contacts {

std::optional<QString> readTextValue(const registry::Registry& reg, const QString& name);

}  // namespace velmora::contacts
