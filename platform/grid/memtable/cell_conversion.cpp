/*
 * Reads decimals, dates, times and yes/no values from text, and writes decimals in German form.
 * Decimals are integers scaled by a power of ten, so 12,50 at scale 2 is 1250; a date with time
 * can be held as milliseconds since the start of 1.1.0001. The readers trim blanks and report
 * unreadable text through an empty optional or an invalid date or time. parseDateTimeText builds
 * on the separate date and time readers.
 */
#include "platform/grid/memtable/cell_conversion.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::grid {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
const std::int64_t kEpochDay = QDate(1, 1, 1).toJulianDay();

// The exponent may be at most 18, as 10 to the 19th no longer fits; this also bounds the scales
// passed to the functions below.
std::int64_t powerOfTen(int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

}  // namespace

std::optional<std::int64_t> parseScaledDecimal(QStringView text, int scale) {
  text = text.trimmed();
  bool negative = false;
  if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text = text.mid(1).trimmed();
  }
  if (text.isEmpty()) return std::nullopt;
  // If both separators occur, the one furthest right is the decimal point. A single kind is the
  // point if it occurs once and groups digits if it repeats: 1.234 has a fraction, 1.234.567 is a
  // whole number.
  const qsizetype lastDot = text.lastIndexOf(u'.');
  const qsizetype lastComma = text.lastIndexOf(u',');
  QChar point;
  if (lastDot >= 0 && lastComma >= 0) {
    point = lastDot > lastComma ? u'.' : u',';
  } else if (lastDot >= 0) {
    point = text.count(u'.') == 1 ? u'.' : QChar();
  } else if (lastComma >= 0) {
    point = text.count(u',') == 1 ? u',' : QChar();
  }
  const QChar grouping = point == u'.' ? u',' : point == u',' ? u'.' : (lastDot >= 0 ? u'.' : u',');

  std::int64_t whole = 0;
  std::int64_t fraction = 0;
  int fractionDigits = 0;
  bool roundUp = false;
  bool inFraction = false;
  bool anyDigit = false;
  // Leaves room for one more step of times ten plus a digit, so whole can be checked after the
  // step without having overflowed.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
  for (const QChar c : text) {
    if (c == point && !inFraction) {
      inFraction = true;
    } else if (c == grouping && !inFraction) {
      continue;
    } else if (c.isDigit() && c.unicode() < 0x80) {
      anyDigit = true;
      const int digit = c.unicode() - '0';
      if (!inFraction) {
        whole = whole * 10 + digit;
        if (whole > kLimit) return std::nullopt;
      } else if (fractionDigits < scale) {
        fraction = fraction * 10 + digit;
        ++fractionDigits;
      } else if (fractionDigits == scale) {
        // Only the first digit past the scale decides the rounding; the count then stands at scale
        // + 1, so later digits are checked but ignored.
        roundUp = digit >= 5;
        ++fractionDigits;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  const int used = std::min(fractionDigits, scale);
  const std::int64_t factor = powerOfTen(scale);
  // The spare one covers the fraction and the rounding, which together add at most one factor.
  if (whole > std::numeric_limits<std::int64_t>::max() / factor - 1) return std::nullopt;
  // A short fraction is filled up: 1,5 at scale 4 gives 10000 + 5 * 1000 = 15000. The sign comes
  // last, so halves round away from zero: -0,125 at scale 2 is -13.
  std::int64_t value = whole * factor + fraction * powerOfTen(scale - used) + (roundUp ? 1 : 0);
  return negative ? -value : value;
}

QDate parseDateText(QStringView text) {
  text = text.trimmed();
  static const QRegularExpression german(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
  if (const auto m = german.match(text); m.hasMatch())
    return QDate(m.capturedView(3).toInt(), m.capturedView(2).toInt(), m.capturedView(1).toInt());
  if (const auto m = iso.match(text); m.hasMatch())
    return QDate(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
  return {};
}

QTime parseTimeText(QStringView text) {
  text = text.trimmed();
  static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?$"));
  const auto m = time.match(text);
  if (!m.hasMatch()) return {};
  // The digits are a decimal fraction of a second, so .5 means 500 ms, not 5.
  const QString ms = m.captured(4).leftJustified(3, u'0');
  return QTime(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt(),
               m.captured(4).isEmpty() ? 0 : ms.toInt());
}

QDateTime parseDateTimeText(QStringView text) {
  text = text.trimmed();
  const qsizetype split = [&] {
    const qsizetype t = text.indexOf(u'T');
    return t >= 0 ? t : text.indexOf(u' ');
  }();
  const QDate date = parseDateText(split < 0 ? text : text.left(split));
  if (!date.isValid()) return {};
  if (split < 0) return QDateTime(date, QTime(0, 0));
  const QTime time = parseTimeText(text.mid(split + 1));
  return time.isValid() ? QDateTime(date, time) : QDateTime();
}

std::optional<bool> parseBooleanText(QStringView text) {
  text = text.trimmed();
  for (const char* yes : {"1", "true", "ja"})
    if (text.compare(QLatin1StringView(yes), Qt::CaseInsensitive) == 0) return true;
  for (const char* no : {"0", "false", "nein"})
    if (text.compare(QLatin1StringView(no), Qt::CaseInsensitive) == 0) return false;
  return std::nullopt;
}

QString germanDecimalText(std::int64_t unscaled, int scale, int digits, bool grouped) {
  // Round to the shown digits first.
  const bool negative = unscaled < 0;
  // Negated as unsigned, because the smallest 64-bit value has no positive counterpart.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(unscaled) : static_cast<std::uint64_t>(unscaled);
  int kept = scale;
  if (kept > digits) {
    // Halves round away from zero: 12345678 at scale 4 with 2 digits becomes (12345678 + 50) / 100
    // = 123457, shown grouped as 1.234,57.
    const auto step = static_cast<std::uint64_t>(powerOfTen(kept - digits));
    magnitude = (magnitude + step / 2) / step;
    kept = digits;
  }
  const auto divisor = static_cast<std::uint64_t>(powerOfTen(kept));
  const std::uint64_t whole = magnitude / divisor;
  // Leading zeros are restored, so 105 at scale 2 gives 05; if more digits are shown than kept,
  // zeros follow on the right.
  QString fraction = QString::number(magnitude % divisor).rightJustified(kept, u'0');
  if (kept == 0) fraction.clear();
  fraction = fraction.leftJustified(digits, u'0');
  QString wholeText = QString::number(whole);
  if (grouped)
    for (qsizetype at = wholeText.size() - 3; at > 0; at -= 3) wholeText.insert(at, u'.');
  // No minus sign if rounding left zero, so -4 at scale 2 with one digit is 0,0.
  QString result = (negative && magnitude != 0 ? QStringLiteral("-") : QString()) + wholeText;
  if (digits > 0) result += u',' + fraction;
  return result;
}

std::int64_t dateTimeToStored(const QDateTime& dateTime) {
  return (dateTime.date().toJulianDay() - kEpochDay) * kMsPerDay + dateTime.time().msecsSinceStartOfDay();
}

QDateTime storedToDateTime(std::int64_t stored) {
  std::int64_t days = stored / kMsPerDay;
  std::int64_t ms = stored % kMsPerDay;
  // Division rounds toward zero, so a time before day 0 leaves a negative rest: -1 becomes day -1
  // with 86399999 ms.
  if (ms < 0) {
    ms += kMsPerDay;
    --days;
  }
  return QDateTime(QDate::fromJulianDay(days + kEpochDay), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

}  // namespace velmora::grid
