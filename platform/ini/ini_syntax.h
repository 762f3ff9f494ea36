#pragma once

#include <QString>

#include <optional>

// The line and value rules of INI text, shared by the parser and the writer.
namespace velmora::ini::detail {

// Blanks around names and values: space, tab, CR, vertical tab, form feed.
QString trimBlanks(const QString& text);

struct ParsedLine {
  enum Kind { Other, Header, Entry };
  Kind kind = Other;
  QString name;   // the section name of a header, the key of an entry
  QString value;  // an entry's value, trimmed
};

ParsedLine parseLine(const QString& line);

// The value as ReadString gives it: without one pair of enclosing quotes.
QString unquoted(const QString& value);
// The text to write for a value so that unquoted(trimBlanks(text)) == value.
QString quotedForWriting(const QString& value);

// Decimal with optional sign, or hexadecimal after "$" or "0x" (up to eight
// digits, read as 32-bit two's complement); nothing for any other text or a
// decimal number outside 32 bits.
std::optional<int> parseInteger(const QString& text);

bool hasLineBreak(const QString& text);

}  // namespace velmora::ini::detail
