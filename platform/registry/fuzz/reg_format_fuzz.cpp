// Fuzz target of the hive file parser. Besides not crashing, whatever parses
// must survive a round trip: serialised and parsed again it is the same tree,
// and serialising that tree gives the same bytes. Cut off before its end
// marker, the written text must be refused.
#include "platform/registry/reg_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::registry;
  const QString root = QStringLiteral("HKEY_CURRENT_USER");
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const RegParseResult parsed = parseRegFile(input, root);
  if (!parsed.ok()) return 0;

  const QByteArray written = serializeRegFile(parsed.root, root);
  const RegParseResult reparsed = parseRegFile(written, root);
  if (!reparsed.ok() || !(reparsed.root == parsed.root)) std::abort();
  if (serializeRegFile(reparsed.root, root) != written) std::abort();
  const qsizetype lastLine = written.lastIndexOf('\n', written.size() - 2);
  if (parseRegFile(written.left(lastLine + 1), root).ok()) std::abort();
  return 0;
}
