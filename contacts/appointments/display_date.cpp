/*
 * Writes a date by walking a format string once from left to right. Each pass of the loop handles
 * one piece: a quoted text, a single other character, or a run of one letter whose length picks
 * the form. The part functions index their tables by weekday and month, so they rely on the
 * validity check formatSystemDate() makes first.
 */
#include "contacts/appointments/display_date.h"

#include <QLocale>

namespace velmora::contacts {

namespace {

const char* const kShortDays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// Case is ignored, so "dD" is one run of 2.
int runLength(const QString& format, int at) {
  int n = 1;
  while (at + n < format.size() && format.at(at + n).toLower() == format.at(at).toLower()) ++n;
  return n;
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString dayPart(const QDate& date, int n) {
  static const QLocale german(QLocale::German);
  if (n == 1) return QString::number(date.day());
  if (n == 2) return twoDigits(date.day());
  if (n == 3) return QString::fromLatin1(kShortDays[date.dayOfWeek() - 1]);
  return german.dayName(date.dayOfWeek(), QLocale::LongFormat);
}

QString monthPart(const QDate& date, int n) {
  static const QLocale german(QLocale::German);
  if (n == 1) return QString::number(date.month());
  if (n == 2) return twoDigits(date.month());
  if (n == 3) return QString::fromLatin1(kShortMonths[date.month() - 1]);
  return german.monthName(date.month(), QLocale::LongFormat);
}

QString yearPart(const QDate& date, int n) {
  // 2026 gives "26" and 2005 gives "05"; three or more letters give the full year.
  if (n <= 2) return twoDigits(date.year() % 100);
  return QString::number(date.year());
}

}  // namespace

QString formatSystemDate(const QDate& date, const QString& format) {
  if (!date.isValid()) return {};
  QString out;
  for (int i = 0; i < format.size();) {
    const QChar c = format.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const int end = format.indexOf(c, i + 1);
      // A quote without its partner takes the rest of the format as text.
      const int stop = end < 0 ? format.size() : end;
      out += format.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    const QChar lower = c.toLower();
    if (lower != QLatin1Char('d') && lower != QLatin1Char('m') && lower != QLatin1Char('y')) {
      out += c;
      ++i;
      continue;
    }
    const int n = runLength(format, i);
    if (lower == QLatin1Char('d'))
      out += dayPart(date, qMin(n, 4));
    else if (lower == QLatin1Char('m'))
      out += monthPart(date, qMin(n, 4));
    else
      out += yearPart(date, n);
    // Steps over the whole run although the form is capped at 4: "ddddd" gives one long day name,
    // not a name followed by a day number.
    i += n;
  }
  return out;
}

}  // namespace velmora::contacts
