#pragma once

#include <QString>

#include <array>

// The fixed text blocks of the stored address lists: 1999 bytes of code page
// 1252, the bytes after the text zero.
namespace velmora::core {

inline constexpr int kCharArraySize = 1999;
using CharArray = std::array<char, kCharArraySize>;

// Zeroes the whole block and copies the text's cp1252 bytes from the start;
// a longer text is cut at 1999 bytes.
void StrToCharArray(const QString& text, CharArray& block);

// Every non-zero byte of the block, in order: a zero byte inside the block is
// skipped, not taken as the end of the text.
QString CharArrayToStr(const CharArray& block);

}  // namespace velmora::core
