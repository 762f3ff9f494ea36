#include "platform/text/charclass.h"

#include "platform/text/cp1252.h"

#include <QChar>

namespace velmora::text {

namespace {

// The tables follow the Unicode properties of each byte's cp1252 character,
// which is how Windows classifies and case-maps the code page. A case partner
// outside the code page (ß -> "SS", µ -> Greek Mu, ƒ) leaves the byte unchanged.
unsigned char mapCase(unsigned char byte, bool upper) {
  const QChar ch(cp1252ToUnicode(byte));
  const QChar mapped = upper ? ch.toUpper() : ch.toLower();
  const int back = unicodeToCp1252(mapped.unicode());
  return back < 0 ? byte : static_cast<unsigned char>(back);
}

std::uint16_t classify(unsigned char byte) {
  const QChar ch(cp1252ToUnicode(byte));
  std::uint16_t bits = 0;
  if (ch.isLetter()) {
    bits |= ccAlpha;
    if (ch.isUpper()) bits |= ccUpper;
    // Letters without case (ª, º) count as lower case, as under Windows.
    if (ch.isLower() || (!ch.isUpper() && ch.category() != QChar::Letter_Titlecase)) bits |= ccLower;
  }
  if (byte >= '0' && byte <= '9') bits |= ccDigit | ccHexDigit;
  if ((byte >= 'A' && byte <= 'F') || (byte >= 'a' && byte <= 'f')) bits |= ccHexDigit;
  if ((byte >= 0x09 && byte <= 0x0D) || byte == 0x20 || byte == 0xA0) bits |= ccSpace;
  if (byte == 0x09 || byte == 0x20 || byte == 0xA0) bits |= ccBlank;
  if (byte < 0x20 || byte == 0x7F || ch.category() == QChar::Other_Control) bits |= ccControl;
  const bool printable = !(bits & (ccControl | ccSpace));
  if (printable && !ch.isLetterOrNumber()) bits |= ccPunct;
  // Superscript and fraction digits are punctuation in the byte classes.
  if (printable && ch.isNumber() && !(bits & ccDigit)) bits |= ccPunct;
  return bits;
}

struct Tables {
  ByteMap upper{};
  ByteMap lower{};
  ClassTable classes{};
  Tables() {
    for (int c = 0; c < 256; ++c) {
      const auto byte = static_cast<unsigned char>(c);
      upper[c] = mapCase(byte, true);
      lower[c] = mapCase(byte, false);
      classes[c] = classify(byte);
    }
  }
};

const Tables& tables() {
  static const Tables instance;
  return instance;
}

}  // namespace

const ByteMap& upperCaseMap() { return tables().upper; }
const ByteMap& lowerCaseMap() { return tables().lower; }
const ClassTable& charClassTable() { return tables().classes; }

}  // namespace velmora::text
