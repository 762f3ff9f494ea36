#pragma once

#include "platform/text/charclass.h"

#include <array>
#include <cstdint>

// The string manager's tables, built once on first use and read-only after:
// the case maps of code page 1252 and a 16-bit character-type table whose
// bits 0, 1 and 4 come from the system classification and the others from
// fixed rules on the 7-bit codes.
namespace velmora::core {

enum StrCharType : std::uint16_t {
  ctUpper = 0x0001,        // upper-case letter (system classification)
  ctLower = 0x0002,        // lower-case letter (system classification)
  ctAsciiUpper = 0x0004,   // "A" to "Z"
  ctAsciiLower = 0x0008,   // "a" to "z"
  ctPunct = 0x0010,        // punctuation (system classification)
  ctDigit = 0x0020,        // "0" to "9"
  ctIntegerChar = 0x0040,  // "+", "-" or a digit
  ctNumberChar = 0x0080,   // "+", ",", "-", "." or a digit
  ctFloatChar = 0x0100,    // "+", ",", "-", ".", a digit, "E" or "e"
  ctDelimiter = 0x0200,    // 7-bit codes 1-47, 58-64, 91-95, 123-126
  ctControl = 0x0400,      // codes 0 to 31
};

using CharTypeTable = std::array<std::uint16_t, 256>;

// Byte -> its upper-case (lower-case) byte.
inline const text::ByteMap& upCaseTable() { return text::upperCaseMap(); }
inline const text::ByteMap& lowCaseTable() { return text::lowerCaseMap(); }

const CharTypeTable& charTypeTable();

inline unsigned char upCase(unsigned char c) { return upCaseTable()[c]; }
inline unsigned char lowCase(unsigned char c) { return lowCaseTable()[c]; }
inline bool hasCharType(unsigned char c, std::uint16_t bits) { return (charTypeTable()[c] & bits) != 0; }

}  // namespace velmora::core
