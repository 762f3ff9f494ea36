#include "platform/script/locale_text.h"

#include "platform/datetime/delphi_datetime.h"
#include "platform/script/script_error.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace velmora::script::localetext {

namespace {

QDateTime toDateTime(double value) {
  try {
    return datetime::delphiToDateTime(value);
  } catch (const std::runtime_error& e) {
    throw ScriptError::convert(QString::fromUtf8(e.what()));
  }
}

// "1.5e+20" from printf becomes "1,5E20"; "1e-05" becomes "1E-5".
QString germanScientific(const QString& printed) {
  const qsizetype e = printed.indexOf(u'e');
  QString mantissa = printed.left(e);
  QString exponent = printed.mid(e + 1);
  const bool negative = exponent.startsWith(u'-');
  if (negative || exponent.startsWith(u'+')) exponent.remove(0, 1);
  while (exponent.size() > 1 && exponent.startsWith(u'0')) exponent.remove(0, 1);
  mantissa.replace(u'.', kDecimalSeparator);
  return mantissa + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
}

}  // namespace

QString floatToText(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (value == 0) return QStringLiteral("0");
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  QString printed = QString::fromLatin1(buffer);
  if (printed.contains(u'e')) return germanScientific(printed);
  printed.replace(u'.', kDecimalSeparator);
  return printed;
}

std::optional<double> textToFloat(QStringView text) {
  const QStringView t = text.trimmed();
  qsizetype i = 0;
  QString plain;
  // Appends the ASCII digits at i; true when there was one.
  const auto takeDigits = [&] {
    const qsizetype start = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') plain += t[i++];
    return i > start;
  };
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) plain += t[i++];
  bool digits = takeDigits();
  if (i < t.size() && t[i] == kDecimalSeparator) {
    plain += u'.';
    ++i;
    digits = takeDigits() || digits;
  }
  if (!digits) return std::nullopt;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    plain += u'e';
    ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) plain += t[i++];
    if (!takeDigits()) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  bool ok = false;
  const double v = plain.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

std::optional<std::int64_t> textToInteger(QStringView text) {
  QStringView t = text.trimmed();
  bool negative = false;
  if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) {
    negative = t[0] == u'-';
    t = t.mid(1);
  }
  int base = 10;
  if (t.startsWith(u'$')) {
    base = 16;
    t = t.mid(1);
  } else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
    base = 16;
    t = t.mid(2);
  }
  if (t.isEmpty()) return std::nullopt;
  for (QChar c : t) {
    const bool ok = base == 10 ? (c >= u'0' && c <= u'9')
                               : (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
    if (!ok) return std::nullopt;
  }
  bool ok = false;
  const qint64 v = t.toLongLong(&ok, base);
  if (!ok) return std::nullopt;
  return negative ? -v : v;
}

QString dateToText(double value) { return toDateTime(value).date().toString(QStringLiteral("dd.MM.yyyy")); }

QString timeToText(double value) { return toDateTime(value).time().toString(QStringLiteral("hh:mm:ss")); }

QString dateTimeToText(double value) {
  const QDateTime dt = toDateTime(value);
  const QString date = dt.date().toString(QStringLiteral("dd.MM.yyyy"));
  if (dt.time().msecsSinceStartOfDay() == 0) return date;
  return date + u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
}

namespace {

// Numbers separated by `separator`, 2 or 3 of them, each 1 to 4 digits.
std::optional<std::vector<int>> numberGroup(QStringView text, QChar separator) {
  const auto parts = text.split(separator);
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  std::vector<int> numbers;
  for (QStringView part : parts) {
    if (part.isEmpty() || part.size() > 4) return std::nullopt;
    for (QChar c : part)
      if (c < u'0' || c > u'9') return std::nullopt;
    numbers.push_back(part.toInt());
  }
  return numbers;
}

}  // namespace

std::optional<double> textToDateTime(QStringView text) {
  const QStringView t = text.trimmed();
  const qsizetype blank = t.indexOf(u' ');
  const QStringView datePart = blank < 0 ? t : t.left(blank);
  const QStringView timePart = blank < 0 ? QStringView() : t.mid(blank + 1).trimmed();
  QDate date(1899, 12, 30);
  QTime time(0, 0);
  const bool dateOnlyIsTime = blank < 0 && datePart.contains(kTimeSeparator);
  if (!dateOnlyIsTime) {
    const auto d = numberGroup(datePart, kDateSeparator);
    if (!d || d->size() != 3) return std::nullopt;
    int year = (*d)[2];
    if (datePart.split(kDateSeparator).back().size() <= 2) year += year < 50 ? 2000 : 1900;
    if (!QDate::isValid(year, (*d)[1], (*d)[0])) return std::nullopt;
    date = QDate(year, (*d)[1], (*d)[0]);
  }
  const QStringView clock = dateOnlyIsTime ? datePart : timePart;
  if (!clock.isEmpty()) {
    const auto c = numberGroup(clock, kTimeSeparator);
    if (!c) return std::nullopt;
    const int seconds = c->size() == 3 ? (*c)[2] : 0;
    if (!QTime::isValid((*c)[0], (*c)[1], seconds)) return std::nullopt;
    time = QTime((*c)[0], (*c)[1], seconds);
  }
  try {
    return datetime::dateTimeToDelphi(QDateTime(date, time));
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

}  // namespace velmora::script::localetext
