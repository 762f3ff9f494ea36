#pragma once

#include <array>
#include <cstdint>

// Case maps and character classes of code page 1252 under a German locale,
// as 256-entry tables: what the string manager and the duplicate check need
// to fold case and classify bytes without a call per character.
namespace velmora::text {

// Class bits, laid out like the Windows CT_CTYPE1 classification.
enum CharClass : std::uint16_t {
  ccUpper = 0x0001,
  ccLower = 0x0002,
  ccDigit = 0x0004,
  ccSpace = 0x0008,
  ccPunct = 0x0010,
  ccControl = 0x0020,
  ccBlank = 0x0040,
  ccHexDigit = 0x0080,
  ccAlpha = 0x0100,
};

using ByteMap = std::array<unsigned char, 256>;
using ClassTable = std::array<std::uint16_t, 256>;

// Byte c -> its upper-case (lower-case) byte; bytes without a case partner in
// the code page (ß, µ, ƒ, ª, º) map to themselves.
const ByteMap& upperCaseMap();
const ByteMap& lowerCaseMap();
const ClassTable& charClassTable();

inline unsigned char toUpperByte(unsigned char c) { return upperCaseMap()[c]; }
inline unsigned char toLowerByte(unsigned char c) { return lowerCaseMap()[c]; }
inline bool hasClass(unsigned char c, std::uint16_t bits) { return (charClassTable()[c] & bits) != 0; }
inline bool isLetter(unsigned char c) { return hasClass(c, ccAlpha); }
inline bool isUpperLetter(unsigned char c) { return hasClass(c, ccUpper); }
inline bool isLowerLetter(unsigned char c) { return hasClass(c, ccLower); }
inline bool isDigitByte(unsigned char c) { return hasClass(c, ccDigit); }
inline bool isBlankByte(unsigned char c) { return hasClass(c, ccBlank); }
inline bool isPunctByte(unsigned char c) { return hasClass(c, ccPunct); }
inline bool isControlByte(unsigned char c) { return hasClass(c, ccControl); }

}  // namespace velmora::text
