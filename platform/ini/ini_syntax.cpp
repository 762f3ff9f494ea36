#include "platform/ini/ini_syntax.h"

#include <cstdint>
#include <limits>

namespace velmora::ini::detail {

namespace {

bool isBlank(QChar c) {
  const char16_t u = c.unicode();
  return u == ' ' || u == '\t' || u == '\r' || u == '\v' || u == '\f';
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

bool enclosedInQuotes(const QString& value) {
  return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

}  // namespace

QString trimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

ParsedLine parseLine(const QString& line) {
  const QString text = trimBlanks(line);
  ParsedLine parsed;
  if (text.isEmpty() || text.front() == u';') return parsed;
  if (text.front() == u'[') {
    const qsizetype close = text.lastIndexOf(u']');
    if (close < 0) return parsed;
    parsed.kind = ParsedLine::Header;
    parsed.name = trimBlanks(text.mid(1, close - 1));
    return parsed;
  }
  const qsizetype equals = text.indexOf(u'=');
  if (equals <= 0) return parsed;
  parsed.kind = ParsedLine::Entry;
  parsed.name = trimBlanks(text.left(equals));
  parsed.value = trimBlanks(text.mid(equals + 1));
  return parsed;
}

QString unquoted(const QString& value) { return enclosedInQuotes(value) ? value.mid(1, value.size() - 2) : value; }

QString quotedForWriting(const QString& value) {
  if (value.isEmpty()) return value;
  if (isBlank(value.front()) || isBlank(value.back()) || enclosedInQuotes(value)) return u'"' + value + u'"';
  return value;
}

std::optional<int> parseInteger(const QString& text) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  const qsizetype digits = text.size() - i;
  if (digits == 0 || (base == 16 && digits > 8)) return std::nullopt;
  qint64 magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hexDigit(text[i]);
    if (digit < 0 || digit >= base) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > qint64{1} << 32) return std::nullopt;
  }
  if (base == 16) {
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  const qint64 value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

bool hasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

}  // namespace velmora::ini::detail
