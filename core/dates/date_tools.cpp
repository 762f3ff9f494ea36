#include "core/dates/date_tools.h"

#include "core/dates/convert_error.h"
#include "core/dates/delphi_datetime.h"

#include <cmath>

namespace velmora::core {

std::uint16_t GlobalYear = 0;

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Day 0 until the first GetHighAndLowDate call with reset.
QDate lowestDate = delphiEpoch();
QDate highestDate = delphiEpoch();

// Division rounding towards minus infinity, for walking backwards.
constexpr qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
constexpr qint64 floorMod(qint64 a, qint64 b) { return a - floorDiv(a, b) * b; }

bool isMonth(int month) { return month >= 1 && month <= 12; }

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

int GetWeekOfDay(const QDate& date) {
  static constexpr std::array<int, 12> kOffsets = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const QDate d = checkedDate(date);
  // A multiple of 1/7 never ends in exactly .5, so rounding has no ties.
  return int(std::lround(double(kOffsets[d.month() - 1] + d.day()) / 7.0));
}

QDate Date_FirstDayOfWeek(const QDate& date) {
  if (!date.isValid()) return delphiEpoch();
  const int daysSinceSunday = date.dayOfWeek() % 7;  // Qt: Monday 1 .. Sunday 7
  const QDate sunday = date.addDays(-daysSinceSunday);
  if (sunday.year() < 1 || sunday.year() > 9999) return delphiEpoch();
  return sunday;
}

int GetMonthDays(int month) {
  GlobalYear = 0;
  if (month < 1) return -1;
  while (month > 12) {
    month -= 12;
    ++GlobalYear;
  }
  return MonthDaysTable[month - 1];
}

int GetDaysofLastMonth(int month) {
  if (!isMonth(month)) return -1;
  return MonthDaysTable[(month + 10) % 12];
}

int GetDaysofNextMonth(int month) {
  if (!isMonth(month)) return -1;
  return MonthDaysTable[month % 12];
}

QDate MoveDate(const QDate& date, int days) { return checkedDate(checkedDate(date).addDays(days)); }

QDate MoveDatebyMonth(const QDate& date, int months) {
  const QDate d = checkedDate(date);
  const qint64 monthIndex = qint64(d.year()) * 12 + (d.month() - 1) + months;
  const qint64 year = floorDiv(monthIndex, 12);
  if (year < 1 || year > 9999) throw EConvertError::invalidDate();
  return encodeDate(int(year), int(floorMod(monthIndex, 12)) + 1, d.day());
}

QDate MoveDateByYear(const QDate& date, int years) {
  const QDate d = checkedDate(date);
  const qint64 year = qint64(d.year()) + years;
  if (year < 1 || year > 9999) throw EConvertError::invalidDate();
  return encodeDate(int(year), d.month(), d.day());
}

void GetDatesBetween(int month, int year, QDate& firstDate, QDate& lastDate) {
  int lastDay = GetMonthDays(month);
  if (month == 2 && QDate::isLeapYear(year)) lastDay = 29;
  const QDate first = encodeDate(year, month, 1);
  lastDate = encodeDate(year, month, lastDay);
  firstDate = first;
}

int GetDayByDate(const QDate& date) { return checkedDate(date).day(); }

int GetMonthByDate(const QDate& date) { return checkedDate(date).month(); }

int GetYearByDate(const QDate& date) { return checkedDate(date).year(); }

QTime MoveTimeByMin(const QTime& time, int minutes, bool zeroSeconds) {
  if (!time.isValid()) throw EConvertError::invalidTime();
  const qint64 moved = floorMod(qint64(time.hour()) * 60 + time.minute() + minutes, kMinutesPerDay);
  return QTime(int(moved / 60), int(moved % 60), zeroSeconds ? 0 : time.second());
}

bool CheckTime(std::uint16_t& hour, std::uint16_t& minute) {
  // The same as carrying one hour per 60 minutes and taking 24 hours off while
  // the hour is above 23, including the 16-bit wrap of a huge hour.
  hour = static_cast<std::uint16_t>(hour + minute / 60);
  minute = static_cast<std::uint16_t>(minute % 60);
  hour = static_cast<std::uint16_t>(hour % 24);
  return true;
}

bool IsDate(QStringView text) {
  if (text.size() != 8 && text.size() != 10) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool dotPlace = i == 2 || i == 5;
    if (dotPlace ? text[i] != QLatin1Char('.') : !isAsciiDigit(text[i])) return false;
  }
  return true;
}

int DaysBetween(const QDate& firstDate, const QDate& secondDate) {
  return int(std::llabs(checkedDate(firstDate).daysTo(checkedDate(secondDate))));
}

int GetYears(const QDate& firstDate, const QDate& secondDate) {
  return checkedDate(secondDate).year() - checkedDate(firstDate).year();
}

int GetDaysOfDate(const QDate& date) {
  const QDate d = checkedDate(date);
  return d.daysInYear() + d.dayOfYear();
}

void GetHighAndLowDate(bool reset, const QDate& date, QDate& lowDate, QDate& highDate) {
  const QDate d = checkedDate(date);
  if (reset) {
    lowestDate = d;
    highestDate = d;
  }
  if (d < lowestDate) lowestDate = d;
  if (d > highestDate) highestDate = d;
  lowDate = lowestDate;
  highDate = highestDate;
}

QString DateToText(const QDate& date) { return checkedDate(date).toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace velmora::core
