// Fuzz target of the grid layout text. Whatever the parser accepts must
// write back to a text that parses to the same layout and writes the same
// again; nothing may crash.
#include "platform/grid/layout/grid_layout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto layout = velmora::grid::parseGridLayout(text);
  if (!layout) return 0;
  const QString written = velmora::grid::writeGridLayout(*layout);
  const auto again = velmora::grid::parseGridLayout(written);
  check(again.has_value());
  check(*again == *layout);
  check(velmora::grid::writeGridLayout(*again) == written);
  return 0;
}
