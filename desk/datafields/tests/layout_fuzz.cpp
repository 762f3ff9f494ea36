// Fuzz target of the layout file reader: any bytes as a file. Besides not
// crashing, a text that reads as a layout must read the same after it was
// written again.
#include "desk/datafields/layout_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace velmora::desk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const LayoutReadResult read = readLayout(text);
  if (!read.bands) return 0;
  const LayoutReadResult again = readLayout(writeLayout(*read.bands));
  if (!again.bands || *again.bands != *read.bands) std::abort();
  return 0;
}
