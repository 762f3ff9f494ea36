#include "platform/script/stdlib/delphi_format.h"

#include "platform/datetime/delphi_datetime.h"
#include "platform/script/locale_text.h"
#include "platform/script/script_error.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace velmora::script::stdlib {

namespace {

const QChar kThousands = u'.';
const QString kCurrency = QStringLiteral("€");

const char* const kLongMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
// Sunday first, as DayOfWeek counts.
const char* const kLongDays[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
const char* const kShortDays[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

ScriptError badFormat(const QString& spec) {
  return ScriptError::convert(QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit Argument").arg(spec));
}

QString groupThousands(const QString& digits) {
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += kThousands;
    out += digits[i];
  }
  return out;
}

// "1,23450000000000E+003": `digits` significant digits, exponent with sign
// and at least three digits.
QString scientific(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", std::clamp(digits, 1, 18) - 1, value);
  QString s = QString::fromLatin1(buffer);
  const qsizetype e = s.indexOf(u'E');
  QString mantissa = s.left(e);
  QString exponent = s.mid(e + 1);
  const QChar sign = exponent[0];
  exponent = exponent.mid(1);
  while (exponent.size() < 3) exponent.prepend(u'0');
  mantissa.replace(u'.', localetext::kDecimalSeparator);
  return mantissa + u'E' + sign + exponent;
}

std::int64_t integerArgument(const Value& v, const QString& spec) {
  const Value& a = v.isRef() ? *v.refTarget() : v;
  if (a.isInteger() || a.isBoolean() || a.isEmpty()) return a.toInt();
  throw badFormat(spec);
}

double floatArgument(const Value& v, const QString& spec) {
  const Value& a = v.isRef() ? *v.refTarget() : v;
  if (a.isInteger() || a.isFloat() || a.isDate() || a.isEmpty()) return a.toDouble();
  throw badFormat(spec);
}

QDateTime toDateTime(double value) {
  try {
    return datetime::delphiToDateTime(value);
  } catch (const std::runtime_error& e) {
    throw ScriptError::convert(QString::fromUtf8(e.what()));
  }
}

}  // namespace

QString fixedText(double value, int decimals, bool thousands) {
  decimals = std::clamp(decimals, 0, 18);
  // Halves round away from zero (2,25 with one decimal is 2,3), as the
  // runtime's formatting does; printf would round them to even.
  double magnitude = std::fabs(value);
  const double scale = std::pow(10.0, decimals);
  if (magnitude * scale < 1e15) magnitude = std::round(magnitude * scale) / scale;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
  QString s = QString::fromLatin1(buffer);
  const qsizetype point = s.indexOf(u'.');
  QString whole = point < 0 ? s : s.left(point);
  const QString fraction = point < 0 ? QString() : s.mid(point + 1);
  if (thousands) whole = groupThousands(whole);
  QString out = whole;
  if (!fraction.isEmpty()) out += localetext::kDecimalSeparator + fraction;
  const bool zero = std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'0' || c == u'.'; });
  if (value < 0 && !zero) out.prepend(u'-');
  return out;
}

QString formatText(const QString& format, const std::vector<Value>& args) {
  QString out;
  std::size_t next = 0;
  qsizetype i = 0;
  const qsizetype n = format.size();
  while (i < n) {
    const QChar c = format[i];
    if (c != u'%') {
      out += c;
      ++i;
      continue;
    }
    const qsizetype start = i++;
    if (i < n && format[i] == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    const auto spec = [&] { return format.mid(start, i - start + 1); };
    // [index:] [-] [width] [.precision] type
    const auto number = [&](int* value) {
      if (i < n && format[i] == u'*') {
        ++i;
        if (next >= args.size()) throw badFormat(spec());
        *value = int(integerArgument(args[next++], spec()));
        return true;
      }
      const qsizetype from = i;
      while (i < n && format[i].isDigit()) ++i;
      if (i == from) return false;
      *value = format.mid(from, i - from).toInt();
      return true;
    };
    int width = -1, precision = -1;
    bool left = false;
    // An argument index: digits followed by ':'.
    qsizetype digitsEnd = i;
    while (digitsEnd < n && format[digitsEnd].isDigit()) ++digitsEnd;
    if (digitsEnd > i && digitsEnd < n && format[digitsEnd] == u':') {
      next = std::size_t(format.mid(i, digitsEnd - i).toInt());
      i = digitsEnd + 1;
    }
    if (i < n && format[i] == u'-') {
      left = true;
      ++i;
    }
    number(&width);
    if (i < n && format[i] == u'.') {
      ++i;
      if (!number(&precision)) precision = 0;
    }
    if (i >= n) throw badFormat(spec());
    const QChar type = format[i].toLower();
    if (next >= args.size()) throw badFormat(spec());
    const Value& arg = args[next++];
    QString piece;
    switch (type.unicode()) {
      case u'd':
      case u'u': {
        std::int64_t v = integerArgument(arg, spec());
        if (type == u'u' && v < 0) v = std::int64_t(std::uint32_t(v));
        QString digits = QString::number(v < 0 ? -v : v);
        if (precision > digits.size()) digits = QString(precision - digits.size(), u'0') + digits;
        piece = (v < 0 ? QStringLiteral("-") : QString()) + digits;
        break;
      }
      case u'x': {
        piece = QString::number(integerArgument(arg, spec()), 16).toUpper();
        if (precision > piece.size()) piece = QString(precision - piece.size(), u'0') + piece;
        break;
      }
      case u'f': piece = fixedText(floatArgument(arg, spec()), precision < 0 ? 2 : precision, false); break;
      case u'n': piece = fixedText(floatArgument(arg, spec()), precision < 0 ? 2 : precision, true); break;
      case u'm':
        piece = fixedText(floatArgument(arg, spec()), precision < 0 ? 2 : precision, true) + u' ' + kCurrency;
        break;
      case u'e': piece = scientific(floatArgument(arg, spec()), precision < 0 ? 15 : precision); break;
      case u'g': {
        const double v = floatArgument(arg, spec());
        if (precision <= 0 || precision >= 15) {
          piece = localetext::floatToText(v);
        } else {
          char buffer[64];
          std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
          piece = localetext::floatToText(QString::fromLatin1(buffer).toDouble());
        }
        break;
      }
      case u's':
        piece = (arg.isRef() ? *arg.refTarget() : arg).toString();
        if (precision >= 0) piece.truncate(precision);
        break;
      case u'p': piece = QStringLiteral("%1").arg(quintptr(arg.toObject()), 8, 16, QChar(u'0')).toUpper(); break;
      default: throw badFormat(spec());
    }
    ++i;
    if (width > piece.size()) piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
    out += piece;
  }
  return out;
}

namespace {

// One section of a FormatFloat format, analysed.
struct FloatSection {
  QString prefix, suffix;  // literal text before the first and after the last placeholder
  int minInteger = 0;      // '0' before the decimal point
  int minDecimals = 0;     // '0' after it
  int maxDecimals = 0;     // '0' and '#' after it
  bool thousands = false;
  bool exponent = false;
  bool exponentPlus = false;
  int exponentDigits = 0;
  bool hasDigits = false;
};

QStringList splitSections(const QString& format) {
  QStringList sections;
  QString current;
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      current += c;
    } else if (c == u'\'' || c == u'"') {
      quote = c;
      current += c;
    } else if (c == u';') {
      sections.append(current);
      current.clear();
    } else {
      current += c;
    }
  }
  sections.append(current);
  return sections;
}

FloatSection analyse(const QString& format) {
  FloatSection s;
  bool afterPoint = false;
  bool seenPlaceholder = false;
  QString literal;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == u'\'' || c == u'"') {
      const qsizetype end = format.indexOf(c, i + 1);
      literal += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
      i = end < 0 ? format.size() : end;
      continue;
    }
    if ((c == u'E' || c == u'e') && i + 1 < format.size() && (format[i + 1] == u'+' || format[i + 1] == u'-')) {
      s.exponent = true;
      s.exponentPlus = format[i + 1] == u'+';
      i += 2;
      while (i < format.size() && format[i] == u'0') {
        ++s.exponentDigits;
        ++i;
      }
      --i;
      continue;
    }
    if (c == u'0' || c == u'#') {
      if (!seenPlaceholder) s.prefix = literal;
      literal.clear();
      seenPlaceholder = true;
      s.hasDigits = true;
      if (afterPoint) {
        ++s.maxDecimals;
        if (c == u'0') s.minDecimals = s.maxDecimals;
      } else if (c == u'0') {
        ++s.minInteger;
      }
      continue;
    }
    if (c == u'.' && !afterPoint) {
      if (!seenPlaceholder) s.prefix = literal;
      literal.clear();
      seenPlaceholder = true;
      afterPoint = true;
      continue;
    }
    if (c == u',' && !afterPoint) {
      s.thousands = true;
      continue;
    }
    literal += c;
  }
  if (seenPlaceholder)
    s.suffix = literal;
  else
    s.prefix = literal;
  return s;
}

QString formatSection(const FloatSection& s, double value, bool withSign) {
  if (!s.hasDigits) return s.prefix;
  QString number;
  if (s.exponent) {
    const int intDigits = std::max(s.minInteger, 1);
    int exp = value == 0 ? 0 : int(std::floor(std::log10(std::fabs(value)))) - (intDigits - 1);
    double mantissa = value / std::pow(10.0, exp);
    QString m = fixedText(mantissa, s.maxDecimals, false);
    if (m.startsWith(u'-')) m.remove(0, 1);
    number = m + u'E' + (exp < 0 ? QStringLiteral("-") : (s.exponentPlus ? QStringLiteral("+") : QString())) +
             QString::number(std::abs(exp)).rightJustified(s.exponentDigits, u'0');
  } else {
    QString text = fixedText(std::fabs(value), s.maxDecimals, false);
    qsizetype point = text.indexOf(localetext::kDecimalSeparator);
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0')) fraction.chop(1);
    if (whole == QLatin1String("0") && s.minInteger == 0) whole.clear();
    if (whole.size() < s.minInteger) whole = QString(s.minInteger - whole.size(), u'0') + whole;
    if (s.thousands) whole = groupThousands(whole);
    number = whole;
    if (!fraction.isEmpty()) number += localetext::kDecimalSeparator + fraction;
    if (number.isEmpty()) number = QStringLiteral("0");
  }
  const bool isZero = !number.contains(QRegularExpression(QStringLiteral("[1-9]")));
  return (withSign && value < 0 && !isZero ? QStringLiteral("-") : QString()) + s.prefix + number + s.suffix;
}

}  // namespace

QString formatFloat(const QString& format, double value) {
  if (format.isEmpty()) return localetext::floatToText(value);
  const QStringList sections = splitSections(format);
  if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
    return formatSection(analyse(sections[1]), std::fabs(value), false);
  if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
    return formatSection(analyse(sections[2]), 0, false);
  return formatSection(analyse(sections[0]), value, true);
}

QString formatDateTime(const QString& format, double value) {
  const QDateTime dt = toDateTime(value);
  const QDate date = dt.date();
  const QTime time = dt.time();
  const QString f = format.isEmpty() ? QStringLiteral("c") : format;
  // 12-hour clock when the format asks for am/pm anywhere.
  const bool twelve = f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                      f.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
                      f.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
  const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
  QString out;
  bool lastWasHour = false;
  qsizetype i = 0;
  const auto run = [&](QChar c) {
    qsizetype k = 0;
    while (i + k < f.size() && f[i + k].toLower() == c) ++k;
    return int(k);
  };
  while (i < f.size()) {
    const QChar c = f[i];
    const QChar lower = c.toLower();
    if (c == u'\'' || c == u'"') {
      const qsizetype end = f.indexOf(c, i + 1);
      out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
      i = end < 0 ? f.size() : end + 1;
      continue;
    }
    if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
      out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
      i += 5;
      continue;
    }
    if (f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
      out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
      i += 3;
      continue;
    }
    if (f.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
      out += time.hour() < 12 ? QStringLiteral("vorm.") : QStringLiteral("nachm.");
      i += 4;
      continue;
    }
    int k = 0;
    switch (lower.unicode()) {
      case u'c':
        out += formatDateTime(QStringLiteral("dd.mm.yyyy"), value);
        if (time.msecsSinceStartOfDay() != 0) out += u' ' + formatDateTime(QStringLiteral("hh:nn:ss"), value);
        ++i;
        lastWasHour = false;
        continue;
      case u'd':
        k = run(u'd');
        if (k == 1)
          out += QString::number(date.day());
        else if (k == 2)
          out += two(date.day());
        else if (k == 3)
          out += QLatin1String(kShortDays[date.dayOfWeek() % 7]);
        else if (k == 4)
          out += QString::fromUtf8(kLongDays[date.dayOfWeek() % 7]);
        else if (k == 5)
          out += formatDateTime(QStringLiteral("dd.mm.yyyy"), value);
        else
          out += formatDateTime(QStringLiteral("dddd, d. mmmm yyyy"), value);
        i += k;
        lastWasHour = false;
        continue;
      case u'm':
        k = run(u'm');
        if (lastWasHour && k <= 2)
          out += k == 1 ? QString::number(time.minute()) : two(time.minute());
        else if (k == 1)
          out += QString::number(date.month());
        else if (k == 2)
          out += two(date.month());
        else if (k == 3)
          out += QString::fromUtf8(kShortMonths[date.month() - 1]);
        else
          out += QString::fromUtf8(kLongMonths[date.month() - 1]);
        i += k;
        lastWasHour = false;
        continue;
      case u'y':
        k = run(u'y');
        out += k <= 2 ? two(date.year() % 100) : QString::number(date.year()).rightJustified(4, u'0');
        i += k;
        lastWasHour = false;
        continue;
      case u'h': {
        k = run(u'h');
        int hour = time.hour();
        if (twelve) hour = hour % 12 == 0 ? 12 : hour % 12;
        out += k == 1 ? QString::number(hour) : two(hour);
        i += k;
        lastWasHour = true;
        continue;
      }
      case u'n':
        k = run(u'n');
        out += k == 1 ? QString::number(time.minute()) : two(time.minute());
        i += k;
        lastWasHour = false;
        continue;
      case u's':
        k = run(u's');
        out += k == 1 ? QString::number(time.second()) : two(time.second());
        i += k;
        lastWasHour = false;
        continue;
      case u'z':
        k = run(u'z');
        out += k >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
        i += k;
        continue;
      case u't':
        k = run(u't');
        out += formatDateTime(k == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), value);
        i += k;
        lastWasHour = false;
        continue;
      case u'/':
        out += localetext::kDateSeparator;
        ++i;
        continue;
      case u':':
        out += localetext::kTimeSeparator;
        ++i;
        continue;
      default:
        out += c;
        ++i;
        continue;
    }
  }
  return out;
}

}  // namespace velmora::script::stdlib
