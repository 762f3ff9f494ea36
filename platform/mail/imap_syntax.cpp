#include "platform/mail/imap_syntax.h"

#include "platform/mail/mail_error.h"

#include <QTimeZone>

namespace velmora::mail {
namespace {

[[noreturn]] void malformed(const QByteArray& line) {
  throw MailError(MailErrorKind::Protocol,
                  QStringLiteral("Unlesbare Antwort des IMAP-Servers: %1").arg(QString::fromUtf8(line.left(200))));
}

// One value of a response line: an atom (also numbers, flags and NIL), a
// quoted string, or a parenthesised list.
struct Token;
using TokenList = std::vector<Token>;
struct Token {
  enum Kind { Atom, String, List } kind = Atom;
  QByteArray text;
  TokenList items;
  bool isNil() const { return kind == Atom && text.compare("NIL", Qt::CaseInsensitive) == 0; }
};

class LineReader {
 public:
  explicit LineReader(const QByteArray& line) : line_(line) {}

  TokenList readAll() {
    TokenList tokens = readUntil('\0');
    return tokens;
  }

 private:
  TokenList readUntil(char end) {
    TokenList tokens;
    for (;;) {
      skipBlanks();
      if (pos_ >= line_.size()) {
        if (end != '\0') malformed(line_);
        return tokens;
      }
      const char c = line_[pos_];
      if (c == end) {
        ++pos_;
        return tokens;
      }
      if (c == ')' || c == '{') malformed(line_);  // a stray bracket, or a literal libcurl did not pass on
      if (c == '(') {
        ++pos_;
        if (++depth_ > 32) malformed(line_);
        Token list{Token::List, {}, readUntil(')')};
        --depth_;
        tokens.push_back(std::move(list));
      } else if (c == '"') {
        tokens.push_back(readQuoted());
      } else {
        tokens.push_back(readAtom());
      }
    }
  }

  void skipBlanks() {
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
  }

  Token readQuoted() {
    Token token{Token::String, {}, {}};
    ++pos_;
    while (pos_ < line_.size()) {
      char c = line_[pos_++];
      if (c == '"') return token;
      if (c == '\\') {
        if (pos_ >= line_.size()) break;
        c = line_[pos_++];
      }
      token.text.append(c);
    }
    malformed(line_);
  }

  Token readAtom() {
    Token token{Token::Atom, {}, {}};
    // Brackets belong to atoms such as BODY[HEADER] and [UIDVALIDITY 3].
    int brackets = 0;
    while (pos_ < line_.size()) {
      const char c = line_[pos_];
      if (c == '[') ++brackets;
      if (c == ']') --brackets;
      if (brackets <= 0 && (c == ' ' || c == '(' || c == ')' || c == '"')) break;
      token.text.append(c);
      ++pos_;
    }
    return token;
  }

  const QByteArray& line_;
  qsizetype pos_ = 0;
  int depth_ = 0;
};

QList<QByteArray> untaggedLines(const QByteArray& lines) {
  QList<QByteArray> result;
  for (QByteArray line : lines.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.startsWith("* ")) result.append(line);
  }
  return result;
}

bool isKeyword(const Token& token, const char* keyword) {
  return token.kind == Token::Atom && token.text.compare(keyword, Qt::CaseInsensitive) == 0;
}

qint64 number(const Token& token, const QByteArray& line) {
  bool ok = false;
  const qint64 value = token.kind == Token::Atom ? token.text.toLongLong(&ok) : -1;
  if (!ok || value < 0) malformed(line);
  return value;
}

QByteArray stringValue(const Token& token, const QByteArray& line) {
  if (token.kind == Token::List) malformed(line);
  return token.text;
}

QList<QByteArray> atoms(const Token& token, const QByteArray& line) {
  if (token.kind != Token::List) malformed(line);
  QList<QByteArray> result;
  for (const Token& item : token.items) {
    if (item.kind != Token::Atom) malformed(line);
    result.append(item.text);
  }
  return result;
}

bool hasIgnoringCase(const QList<QByteArray>& list, const QByteArray& wanted) {
  for (const QByteArray& item : list)
    if (item.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Modified base64 of UTF-16 big-endian, with ',' in place of '/'.
QByteArray encodeShifted(const QString& run) {
  QByteArray utf16;
  for (const QChar ch : run) {
    utf16.append(char(ch.unicode() >> 8));
    utf16.append(char(ch.unicode() & 0xff));
  }
  QByteArray encoded = utf16.toBase64(QByteArray::OmitTrailingEquals);
  encoded.replace('/', ',');
  return encoded;
}

}  // namespace

QByteArray quoteImapString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray quoted = "\"";
  for (const char c : utf8) {
    if (c == '\r' || c == '\n' || c == '\0')
      throw MailError(MailErrorKind::Rejected,
                      QStringLiteral("Ein Suchtext oder Ordnername darf keinen Zeilenumbruch enthalten."));
    if (c == '"' || c == '\\') quoted.append('\\');
    quoted.append(c);
  }
  return quoted + '"';
}

QByteArray encodeMailboxName(const QString& name) {
  QByteArray result;
  QString shifted;
  auto flush = [&] {
    if (shifted.isEmpty()) return;
    result += '&' + encodeShifted(shifted) + '-';
    shifted.clear();
  };
  for (const QChar ch : name) {
    const char16_t u = ch.unicode();
    if (u >= 0x20 && u <= 0x7e) {
      flush();
      result += u == '&' ? QByteArray("&-") : QByteArray(1, char(u));
    } else {
      shifted.append(ch);
    }
  }
  flush();
  return result;
}

QString decodeMailboxName(const QByteArray& wireName) {
  QString result;
  for (qsizetype i = 0; i < wireName.size(); ++i) {
    const char c = wireName[i];
    if (uchar(c) >= 0x80) return QString::fromUtf8(wireName);
    if (c != '&') {
      result.append(QLatin1Char(c));
      continue;
    }
    const qsizetype end = wireName.indexOf('-', i + 1);
    if (end < 0) return QString::fromUtf8(wireName);
    if (end == i + 1) {
      result.append(u'&');
    } else {
      QByteArray base64 = wireName.mid(i + 1, end - i - 1);
      base64.replace(',', '/');
      const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded || decoded.decoded.size() % 2 != 0) return QString::fromUtf8(wireName);
      for (qsizetype k = 0; k < decoded.decoded.size(); k += 2)
        result.append(QChar(char16_t((uchar(decoded.decoded[k]) << 8) | uchar(decoded.decoded[k + 1]))));
    }
    i = end;
  }
  return result;
}

bool ListEntry::hasAttribute(const QByteArray& attribute) const { return hasIgnoringCase(attributes, attribute); }

bool FetchEntry::hasFlag(const QByteArray& flag) const { return hasIgnoringCase(flags, flag); }

std::vector<ListEntry> parseListResponse(const QByteArray& lines) {
  std::vector<ListEntry> entries;
  for (const QByteArray& line : untaggedLines(lines)) {
    const TokenList tokens = LineReader(line).readAll();
    if (tokens.size() < 2 || !isKeyword(tokens[1], "LIST")) continue;
    if (tokens.size() != 5) malformed(line);
    ListEntry entry;
    entry.attributes = atoms(tokens[2], line);
    if (!tokens[3].isNil()) entry.delimiter = stringValue(tokens[3], line);
    entry.mailbox = stringValue(tokens[4], line);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<MailboxStatus> parseStatusResponse(const QByteArray& lines) {
  for (const QByteArray& line : untaggedLines(lines)) {
    const TokenList tokens = LineReader(line).readAll();
    if (tokens.size() < 2 || !isKeyword(tokens[1], "STATUS")) continue;
    if (tokens.size() != 4 || tokens[3].kind != Token::List || tokens[3].items.size() % 2 != 0) malformed(line);
    MailboxStatus status;
    const TokenList& items = tokens[3].items;
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
      const qint64 value = number(items[i + 1], line);
      if (isKeyword(items[i], "MESSAGES")) status.messages = value;
      if (isKeyword(items[i], "UIDNEXT")) status.uidNext = value;
      if (isKeyword(items[i], "UIDVALIDITY")) status.uidValidity = value;
    }
    return status;
  }
  return std::nullopt;
}

std::vector<qint64> parseSearchResponse(const QByteArray& lines) {
  std::vector<qint64> uids;
  for (const QByteArray& line : untaggedLines(lines)) {
    const TokenList tokens = LineReader(line).readAll();
    if (tokens.size() < 2 || !isKeyword(tokens[1], "SEARCH")) continue;
    for (size_t i = 2; i < tokens.size(); ++i) uids.push_back(number(tokens[i], line));
  }
  return uids;
}

std::vector<FetchEntry> parseFetchResponse(const QByteArray& lines) {
  std::vector<FetchEntry> entries;
  for (const QByteArray& line : untaggedLines(lines)) {
    const TokenList tokens = LineReader(line).readAll();
    if (tokens.size() < 3 || !isKeyword(tokens[2], "FETCH")) continue;
    if (tokens.size() != 4 || tokens[3].kind != Token::List || tokens[3].items.size() % 2 != 0) malformed(line);
    FetchEntry entry;
    entry.sequence = number(tokens[1], line);
    const TokenList& items = tokens[3].items;
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
      if (isKeyword(items[i], "UID")) entry.uid = number(items[i + 1], line);
      if (isKeyword(items[i], "FLAGS")) entry.flags = atoms(items[i + 1], line);
      if (isKeyword(items[i], "INTERNALDATE")) {
        entry.internalDate = parseInternalDate(stringValue(items[i + 1], line));
        if (!entry.internalDate.isValid()) malformed(line);
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

QDateTime parseInternalDate(const QByteArray& text) {
  // date-time = DQUOTE date-day-fixed "-" date-month "-" date-year SP time SP zone DQUOTE
  const QList<QByteArray> parts = text.trimmed().split(' ');
  if (parts.size() != 3) return {};
  const QList<QByteArray> date = parts[0].split('-');
  const QList<QByteArray> time = parts[1].split(':');
  const QByteArray& zone = parts[2];
  if (date.size() != 3 || time.size() != 3 || zone.size() != 5 || (zone[0] != '+' && zone[0] != '-')) return {};
  static const QByteArray kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const qsizetype monthIndex = date[1].size() == 3 ? kMonths.indexOf(date[1]) : -1;
  if (monthIndex < 0 || monthIndex % 3 != 0) return {};
  bool ok[6] = {};
  const int day = date[0].toInt(&ok[0]);
  const int year = date[2].toInt(&ok[1]);
  const int hour = time[0].toInt(&ok[2]);
  const int minute = time[1].toInt(&ok[3]);
  const int second = time[2].toInt(&ok[4]);
  const int offset = zone.mid(1).toInt(&ok[5]);
  for (const bool part : ok)
    if (!part) return {};
  const QDate qdate(year, int(monthIndex / 3) + 1, day);
  const QTime qtime(hour, minute, second);
  if (!qdate.isValid() || !qtime.isValid() || offset % 100 >= 60 || offset > 1400) return {};
  const int offsetSeconds = (offset / 100 * 3600 + offset % 100 * 60) * (zone[0] == '-' ? -1 : 1);
  return QDateTime(qdate, qtime, QTimeZone(offsetSeconds));
}

QString formatItemId(const ImapItemId& id) {
  return QString::fromLatin1(id.mailbox) + QStringLiteral(";UIDVALIDITY=") + QString::number(id.uidValidity) +
         QStringLiteral(";UID=") + QString::number(id.uid);
}

std::optional<ImapItemId> parseItemId(const QString& text) {
  const qsizetype uidAt = text.lastIndexOf(QStringLiteral(";UID="));
  const qsizetype validityAt = text.lastIndexOf(QStringLiteral(";UIDVALIDITY="), uidAt);
  if (uidAt < 0 || validityAt <= 0 || validityAt >= uidAt) return std::nullopt;
  bool validityOk = false;
  bool uidOk = false;
  ImapItemId id;
  id.uidValidity = text.mid(validityAt + 13, uidAt - validityAt - 13).toLongLong(&validityOk);
  id.uid = text.mid(uidAt + 5).toLongLong(&uidOk);
  const QString mailbox = text.left(validityAt);
  for (const QChar ch : mailbox)
    if (ch.unicode() < 0x20 || ch.unicode() > 0x7e) return std::nullopt;
  if (!validityOk || !uidOk || id.uid <= 0 || id.uidValidity <= 0) return std::nullopt;
  id.mailbox = mailbox.toLatin1();
  return id;
}

}  // namespace velmora::mail
