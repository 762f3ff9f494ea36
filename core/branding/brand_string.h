#pragma once

#include <QString>

#include <cstdint>

// Branding texts by number, from the branding library kvrvMcustom (the
// program's composition root hands its lookup in), with a cache of one
// entry: the number and the library's last answer. Asking for the cached
// number does not ask the library again. An empty answer (the branding
// leaves the text open) gives the caller's default, each call its own; so
// does every number while no lookup is set. Main thread only.
namespace velmora::core {

QString GetBrandString(int number, const QString& defaultText);

// Where the texts come from: a function of the library's export type (the
// library's vMGetStr); null leaves every text to its default. Either way the
// cache is emptied.
using BrandTextLookup = const char* (*)(std::uint32_t kind);
void setBrandTextLookup(BrandTextLookup lookup);

// Empties the cache (number -1).
void resetBrandStringCache();

}  // namespace velmora::core
