#pragma once

#include <QByteArray>
#include <QString>

// Windows code page 1252, the 8-bit text of every boundary where the system
// speaks bytes: the database, library exports, the files it reads and writes.
// The conversion is byte-exact: every byte 0x00-0xFF maps to one character and
// back. The five bytes cp1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control characters of the same value.
namespace velmora::text {

// An 8-bit string in code page 1252.
using AnsiString = QByteArray;

// The Unicode character of one cp1252 byte.
char16_t cp1252ToUnicode(unsigned char byte);

// The cp1252 byte of a character, or -1 when the code page has none.
int unicodeToCp1252(char16_t ch);

QString fromCp1252(const QByteArray& bytes);
QString fromCp1252(const char* zeroTerminated);

// Characters the code page lacks become '?', as Windows' conversion does.
QByteArray toCp1252(const QString& text);

// True when every character of the text has a cp1252 byte.
bool fitsCp1252(const QString& text);

}  // namespace velmora::text
