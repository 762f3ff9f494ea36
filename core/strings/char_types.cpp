#include "core/strings/char_types.h"

#include "core/strings/delimiter_set.h"

namespace velmora::core {

namespace {

std::uint16_t fixedRuleBits(unsigned char c) {
  if (c >= 128) return 0;
  const bool digit = c >= '0' && c <= '9';
  const bool sign = c == '+' || c == '-';
  const bool separator = c == ',' || c == '.';
  std::uint16_t bits = 0;
  if (c >= 'A' && c <= 'Z') bits |= ctAsciiUpper;
  if (c >= 'a' && c <= 'z') bits |= ctAsciiLower;
  if (digit) bits |= ctDigit;
  if (digit || sign) bits |= ctIntegerChar;
  if (digit || sign || separator) bits |= ctNumberChar;
  if (digit || sign || separator || c == 'E' || c == 'e') bits |= ctFloatChar;
  if (StandardDelimiters.contains(c)) bits |= ctDelimiter;
  if (c < 32) bits |= ctControl;
  return bits;
}

std::uint16_t systemBits(unsigned char c) {
  std::uint16_t bits = 0;
  if (text::isUpperLetter(c)) bits |= ctUpper;
  if (text::isLowerLetter(c)) bits |= ctLower;
  if (text::isPunctByte(c)) bits |= ctPunct;
  return bits;
}

CharTypeTable buildTable() {
  CharTypeTable table{};
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    table[c] = systemBits(byte) | fixedRuleBits(byte);
  }
  return table;
}

}  // namespace

const CharTypeTable& charTypeTable() {
  static const CharTypeTable table = buildTable();
  return table;
}

}  // namespace velmora::core
