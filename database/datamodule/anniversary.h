#pragma once

#include <QDate>

// The next anniversary of a date (birthdays). A 29 February falls on
// 28 February in years without that day, so the reminder stays in the
// birthday's month.
namespace velmora::database {

// The day and month of `date` in `year`; 29 February becomes 28 February
// when `year` is no leap year.
QDate anniversaryInYear(const QDate& date, int year);

// With nextYear: the anniversary in the year after `date`'s year. Without:
// this year's anniversary, or next year's when `today` is on or after it.
QDate nextAnniversary(bool nextYear, const QDate& date, const QDate& today);

}  // namespace velmora::database
