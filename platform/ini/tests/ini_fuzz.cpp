// Any bytes parse; what the document writes parses back to the same document;
// a value written into any document reads back unchanged.
#include "platform/ini/ini_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using velmora::ini::IniDocument;
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  IniDocument doc = IniDocument::parse(input);
  const QByteArray written = doc.toBytes();
  const IniDocument reread = IniDocument::parse(written);
  check(reread.toBytes() == written);
  check(reread.ReadSections() == doc.ReadSections());
  for (const QString& section : doc.ReadSections()) {
    check(reread.ReadSectionValues(section) == doc.ReadSectionValues(section));
  }

  const QString value = QStringLiteral(" \"Wert\" ");
  doc.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Key"), value);
  check(IniDocument::parse(doc.toBytes()).ReadString(QStringLiteral("fuzz"), QStringLiteral("key"), {}) == value);
  return 0;
}
