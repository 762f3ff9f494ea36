#pragma once

#include <QChar>

// Plain byte-range character tests of the string conversion routines: no
// locale, and upper-casing changes only a to z. The overloads on QChar let one
// routine body serve both the cp1252 and the QString form of a routine.
namespace velmora::strconv::detail {

inline unsigned code(char c) { return static_cast<unsigned char>(c); }
inline unsigned code(QChar c) { return c.unicode(); }

template <typename Char>
bool isDigit(Char c) {
  return code(c) >= '0' && code(c) <= '9';
}

template <typename Char>
bool isLetter(Char c) {
  return (code(c) >= 'A' && code(c) <= 'Z') || (code(c) >= 'a' && code(c) <= 'z');
}

inline char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace velmora::strconv::detail
