#include "core/config/zxml_keyline.h"

#include "core/config/zxml_tags.h"
#include "platform/text/cp1252.h"

namespace velmora::core {

namespace {

constexpr char16_t kQuote = u'\'';

bool needsCode(char16_t ch) { return ch < 0x20 || text::unicodeToCp1252(ch) < 0; }

bool isDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// Reads "#" + decimal code at pos; pos moves past it. Codes beyond 16 bits
// (a damaged file) give the replacement character.
QChar readCharCode(const QString& line, qsizetype& pos) {
  ++pos;  // '#'
  quint32 code = 0;
  while (pos < line.size() && isDigit(line[pos])) {
    if (code <= 0xFFFF) code = code * 10 + quint32(line[pos].unicode() - u'0');
    ++pos;
  }
  return code <= 0xFFFF ? QChar(char16_t(code)) : QChar(QChar::ReplacementCharacter);
}

}  // namespace

std::optional<QString> zxmlLineKey(const QString& line) {
  const qsizetype colon = line.indexOf(u':');
  if (colon < 0) return std::nullopt;
  return withoutBlanks(line.left(colon));
}

QString zxmlLineValue(const QString& line) {
  qsizetype pos = line.indexOf(kQuote);
  if (pos < 0) return {};
  QString value;
  ++pos;
  for (;;) {
    // Inside a quoted run: a doubled quote is one quote, a single one ends the run.
    bool closed = false;
    while (pos < line.size()) {
      const QChar ch = line[pos];
      if (ch == kQuote) {
        if (pos + 1 < line.size() && line[pos + 1] == kQuote) {
          value += kQuote;
          pos += 2;
          continue;
        }
        ++pos;
        closed = true;
        break;
      }
      value += ch;
      ++pos;
    }
    if (!closed) return value;
    // Between runs: character codes, then perhaps the next run.
    while (pos + 1 < line.size() && line[pos] == u'#' && isDigit(line[pos + 1])) value += readCharCode(line, pos);
    if (pos >= line.size() || line[pos] != kQuote) return value;
    ++pos;
  }
}

QString zxmlQuoteValue(const QString& value) {
  QString out(kQuote);
  bool inRun = true;
  for (const QChar ch : value) {
    if (needsCode(ch.unicode())) {
      if (inRun) out += kQuote;
      inRun = false;
      out += u'#' + QString::number(ch.unicode());
      continue;
    }
    if (!inRun) out += kQuote;
    inRun = true;
    out += ch;
    if (ch == kQuote) out += kQuote;
  }
  if (inRun) out += kQuote;
  return out;
}

QString zxmlKeyLine(const QString& key, const QString& value) { return key + u" := " + zxmlQuoteValue(value) + u';'; }

}  // namespace velmora::core
