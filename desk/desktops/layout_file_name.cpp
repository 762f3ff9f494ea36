#include "desk/desktops/active_desktops.h"

namespace velmora::desk {

namespace {

bool keptAsIs(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
}

}  // namespace

bool isUserLayout(const QString& name) {
  return name == QLatin1String("Standard Desktop") || name == QLatin1String("Big Desktop") ||
         name == QLatin1String("Mini Desktop");
}

// "%" itself is encoded, so the encoding is one to one; "." and every
// separator are encoded, so the result is a plain name inside the folder.
QString layoutFileName(const QString& name) {
  static const char* const kHex = "0123456789ABCDEF";
  QString encoded;
  for (const char c : name.toUtf8()) {
    if (keptAsIs(c)) {
      encoded.append(QLatin1Char(c));
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    encoded.append(QLatin1Char('%'));
    encoded.append(QLatin1Char(kHex[byte >> 4]));
    encoded.append(QLatin1Char(kHex[byte & 0x0F]));
  }
  // An empty name gets a lone "%", which no encoded name can be.
  if (encoded.isEmpty()) encoded = QStringLiteral("%");
  return encoded + QStringLiteral(".dsk");
}

}  // namespace velmora::desk
