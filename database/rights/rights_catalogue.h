#pragma once

#include <QStringList>

#include <span>

// Every right of the system with its caption, in the order the rights editor
// offers them. The identifiers are what the Strings table stores (OBJECT 3,
// STR2) and what guarded forms register; the captions are STR1 and pass
// through the translation layer.
namespace velmora::database {

struct SystemRightInfo {
  const char* caption = nullptr;     // German source text
  const char* identifier = nullptr;  // "#003#..."
};

std::span<const SystemRightInfo> systemRightsCatalogue();

// The catalogue in the text form of a pair list: one line per right, the
// translated caption, "=", the identifier.
QStringList systemRightsLines();

}  // namespace velmora::database
