#include "database/datamodule/anniversary.h"

namespace velmora::database {

QDate anniversaryInYear(const QDate& date, int year) {
  if (date.month() == 2 && date.day() == 29 && !QDate::isLeapYear(year)) return QDate(year, 2, 28);
  return QDate(year, date.month(), date.day());
}

QDate nextAnniversary(bool nextYear, const QDate& date, const QDate& today) {
  if (nextYear) return anniversaryInYear(date, date.year() + 1);
  const QDate thisYear = anniversaryInYear(date, today.year());
  return today >= thisYear ? anniversaryInYear(date, today.year() + 1) : thisYear;
}

}  // namespace velmora::database
