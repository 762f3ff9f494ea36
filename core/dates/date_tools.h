#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <array>
#include <cstdint>

// Date and time calculations of forms and scripts (the script library
// "tDateConv" calls these with the script's arguments): week numbers, month
// lengths, moving dates by days, months and years, moving a time by minutes,
// a shape test for typed dates and the running lowest/highest date.
//
// Every routine that takes a date throws EConvertError::invalidDate() for an
// invalid QDate or a result outside 01.01.0001 to 31.12.9999, except
// Date_FirstDayOfWeek, which answers day 0 (delphiEpoch()) instead.
//
// The month-length table with its 28-day February serves the routines that
// take only a month number (GetMonthDays, GetDaysofLastMonth,
// GetDaysofNextMonth) and the week number; everything that has a year to go
// by counts February in leap years with 29 days.
//
// Module state (GlobalYear, the running extremes) belongs to the main thread.
namespace velmora::core {

// Days of the months 1 to 12, February always 28.
inline constexpr std::array<int, 12> MonthDaysTable = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// How many times the last GetMonthDays call wrapped its month number past
// December; GetMonthDays resets it. Scripts read and write it.
extern std::uint16_t GlobalYear;

// The day of the year counted with a common year's month offsets, divided by
// 7 and rounded: 1 January gives 0, 4 January 1, 31 December 52.
int GetWeekOfDay(const QDate& date);

// The Sunday on or before the date (the week runs Sunday to Saturday).
QDate Date_FirstDayOfWeek(const QDate& date);

// Days of the month from the table; above 12 the number is reduced by 12
// until it is a month, each reduction counted in GlobalYear. -1 for 0 and
// negative numbers.
int GetMonthDays(int month);

// Days of the month before / after the month 1..12 (December before January,
// January after December); -1 for other numbers.
int GetDaysofLastMonth(int month);
int GetDaysofNextMonth(int month);

// The date moved by that many calendar days (negative: backwards).
QDate MoveDate(const QDate& date, int days);

// The date with its month moved by that many months (negative: backwards
// across year ends), the day kept; a day the target month lacks (31 January
// plus one month) is an invalid date.
QDate MoveDatebyMonth(const QDate& date, int months);

// The date with its year moved, month and day kept; 29 February into a year
// without it is an invalid date.
QDate MoveDateByYear(const QDate& date, int years);

// The first and the last day of the month of that year (29 February in a leap
// year). Resets GlobalYear as GetMonthDays does.
void GetDatesBetween(int month, int year, QDate& firstDate, QDate& lastDate);

int GetDayByDate(const QDate& date);
int GetMonthByDate(const QDate& date);
int GetYearByDate(const QDate& date);

// The time of day moved by that many minutes, wrapping at midnight in both
// directions (23:50 + 20 gives 00:10, 00:10 - 20 gives 23:50). The seconds
// are kept, or 0 with zeroSeconds; milliseconds are dropped. Throws
// EConvertError::invalidTime() for an invalid QTime.
QTime MoveTimeByMin(const QTime& time, int minutes, bool zeroSeconds);

// Carries whole hours out of the minute and wraps the hour into 0..23, in
// 16-bit unsigned arithmetic as the caller's variables are; always true.
bool CheckTime(std::uint16_t& hour, std::uint16_t& minute);

// True for texts shaped dd.mm.yy or dd.mm.yyyy (ASCII digits and two dots);
// the numbers themselves are not checked.
bool IsDate(QStringView text);

// The number of days between the two dates, never negative.
int DaysBetween(const QDate& firstDate, const QDate& secondDate);

// The year of the second date minus the year of the first.
int GetYears(const QDate& firstDate, const QDate& secondDate);

// 365 (366 in a leap year) plus the day of the year of the date.
int GetDaysOfDate(const QDate& date);

// Keeps the lowest and the highest date seen, module-wide (both day 0 at
// program start). With reset both become the date first. The outputs are the
// running values after the date is taken in.
void GetHighAndLowDate(bool reset, const QDate& date, QDate& lowDate, QDate& highDate);

// The date in the short date format "dd.mm.yyyy".
QString DateToText(const QDate& date);

}  // namespace velmora::core
