/*
 * Reads the text a user typed for a condition and returns it in two forms, a typed value and a SQL
 * literal. sqlValue picks a reader by field type; each reader trims, parses strictly and builds
 * the literal from the parsed result, while strings are taken as they are and quoted. The two LIKE
 * helpers prepare patterns and leave the quoting to sqlStringValue.
 */
#include "platform/querybuilder/sql_value.h"

#include "platform/querybuilder/query_error.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace velmora::querybuilder {

namespace {

// Does not return, so callers may go on as if the value were valid.
[[noreturn]] void refuse(const QString& text, const QString& expected) {
  throw QueryError(QStringLiteral("\"%1\" ist kein gültiger Wert (%2 erwartet)").arg(text, expected));
}

QString quoted(const QString& text) {
  QString doubled = text;
  doubled.replace(u'\'', QStringLiteral("''"));
  return u'\'' + doubled + u'\'';
}

SqlValue integerValue(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
  const QString t = text.trimmed();
  bool ok = false;
  // The pattern limits the text to a sign and digits; toLongLong then still fails on a number
  // beyond 64 bits, which is refused as well. "+007" ends as 7.
  const qint64 n = digits.match(t).hasMatch() ? t.toLongLong(&ok) : 0;
  if (!ok) refuse(text, QStringLiteral("ganze Zahl"));
  return {n, QString::number(n)};
}

// The decimal in C form ("-1234.50"), or an empty text.
QString normalizedDecimal(const QString& text) {
  static const QRegularExpression plain(QStringLiteral("^([+-]?)([0-9]+)(?:[.,]([0-9]+))?$"));
  static const QRegularExpression grouped(QStringLiteral("^([+-]?)([0-9]{1,3}(?:\\.[0-9]{3})+)(?:,([0-9]+))?$"));
  const QString t = text.trimmed();
  // The plain form is tried first, so "1.234" is the decimal 1.234. "1.234,50" and "1.234.567"
  // match only the grouped form and give 1234.50 and 1234567.
  QRegularExpressionMatch m = plain.match(t);
  if (!m.hasMatch()) m = grouped.match(t);
  if (!m.hasMatch()) return {};
  QString result = m.captured(1) + m.captured(2).remove(u'.');
  if (m.hasCaptured(3) && !m.captured(3).isEmpty()) result += u'.' + m.captured(3);
  return result;
}

SqlValue decimalValue(const QString& text) {
  const QString decimal = normalizedDecimal(text);
  if (decimal.isEmpty()) refuse(text, QStringLiteral("Zahl"));
  // The literal keeps the digits as typed, without the rounding of a double.
  return {decimal.toDouble(), decimal.startsWith(u'+') ? decimal.mid(1) : decimal};
}

QDate readDate(const QString& t) {
  for (const QString& format : {QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
    // An impossible day such as 31.2.2026 yields an invalid date, which the callers refuse.
    const QDate d = QDate::fromString(t, format);
    if (d.isValid()) return d;
  }
  return {};
}

QTime readTime(const QString& t) {
  for (const QString& format : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
    const QTime time = QTime::fromString(t, format);
    if (time.isValid()) return time;
  }
  return {};
}

SqlValue dateValue(const QString& text) {
  const QDate d = readDate(text.trimmed());
  if (!d.isValid()) refuse(text, QStringLiteral("Datum"));
  return {d, QStringLiteral("DATE '%1'").arg(d.toString(Qt::ISODate))};
}

SqlValue timeValue(const QString& text) {
  const QTime time = readTime(text.trimmed());
  if (!time.isValid()) refuse(text, QStringLiteral("Uhrzeit"));
  return {time, QStringLiteral("TIME '%1'").arg(time.toString(QStringLiteral("HH:mm:ss")))};
}

SqlValue timestampValue(const QString& text) {
  const QString t = text.trimmed();
  // Splits at the first blank; further blanks before the time are trimmed away. Without a blank
  // the time is midnight, so "1.2.2026" becomes 2026-02-01 00:00:00.
  const qsizetype blank = t.indexOf(u' ');
  const QDate d = readDate(blank < 0 ? t : t.left(blank));
  const QTime time = blank < 0 ? QTime(0, 0) : readTime(t.mid(blank + 1).trimmed());
  if (!d.isValid() || !time.isValid()) refuse(text, QStringLiteral("Datum mit Uhrzeit"));
  const QDateTime stamp(d, time);
  return {stamp, QStringLiteral("TIMESTAMP '%1'").arg(stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))};
}

}  // namespace

SqlValue sqlStringValue(const QString& text) { return {text, quoted(text)}; }

SqlValue sqlValue(FieldType type, const QString& text) {
  switch (type) {
    case FieldType::String:
    case FieldType::Memo: return sqlStringValue(text);
    case FieldType::Integer: return integerValue(text);
    case FieldType::Float:
    case FieldType::Currency: return decimalValue(text);
    case FieldType::Date: return dateValue(text);
    case FieldType::Time: return timeValue(text);
    case FieldType::Timestamp: return timestampValue(text);
  }
  return sqlStringValue(text);
}

QString escapeLikeText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    // The backslash must be escaped too, or one typed by the user would act on the character after
    // it.
    if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
    out += c;
  }
  return out;
}

QString likePatternFromUserPattern(const QString& pattern) {
  QString out;
  out.reserve(pattern.size());
  for (const QChar c : pattern) {
    if (c == u'*') {
      out += u'%';
    } else if (c == u'?') {
      out += u'_';
    } else {
      // Working character by character keeps the new wildcards apart from typed ones: A*_? becomes
      // A%\__.
      out += escapeLikeText(QString(c));
    }
  }
  return out;
}

}  // namespace velmora::querybuilder
