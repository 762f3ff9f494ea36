#include "core/branding/brand_string.h"

#include "platform/text/cp1252.h"

namespace velmora::core {

namespace {

struct BrandCache {
  BrandTextLookup lookup = nullptr;
  int number = -1;
  QString text;
};

BrandCache& cache() {
  static BrandCache instance;
  return instance;
}

}  // namespace

// The cache keeps the library's answer, not the default: an empty answer
// must give every call site its own default, whatever was asked before.
QString GetBrandString(int number, const QString& defaultText) {
  BrandCache& c = cache();
  if (number != c.number) {
    const char* answer = c.lookup ? c.lookup(static_cast<std::uint32_t>(number)) : nullptr;
    c.text = answer ? text::fromCp1252(answer) : QString();
    c.number = number;
  }
  return c.text.isEmpty() ? defaultText : c.text;
}

void setBrandTextLookup(BrandTextLookup lookup) {
  cache().lookup = lookup;
  resetBrandStringCache();
}

void resetBrandStringCache() {
  cache().number = -1;
  cache().text.clear();
}

}  // namespace velmora::core
