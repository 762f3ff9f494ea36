#pragma once

#include <QString>
#include <cstdint>

// Branding texts by number, from the branding library kvrvMcustom, with a
// cache of one entry: the number and the library's last answer. Asking for
// the cached number does not ask the library again. An empty answer (the
// branding leaves the text open) gives the caller's default, each call its
// own. Main thread only.
namespace velmora::core {

QString GetBrandString(int number, const QString& defaultText);

// Where the texts come from: a function of the library's export type. Null
// puts the linked branding library back. Either way the cache is emptied.
using BrandTextLookup = const char* (*)(std::uint32_t kind);
void setBrandTextLookup(BrandTextLookup lookup);

// Empties the cache (number -1).
void resetBrandStringCache();

}  // namespace velmora::core
