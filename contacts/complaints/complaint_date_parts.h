#pragma once

#include <QDate>

// The date parts a complaint stores beside its date for the statistics
// (SYEAR, SMONTH, SWEEK), so that the charts group complaints by year,
// month and week without date arithmetic in SQL.
namespace velmora::contacts {

struct ComplaintDateParts {
  int year = 0;   // the calendar year of the date: the charts group by it
  int month = 0;  // 1 to 12
  int week = 0;   // the ISO 8601 week, 1 to 53
  friend bool operator==(const ComplaintDateParts&, const ComplaintDateParts&) = default;
};

// The parts of a valid date; all 0 for an invalid one.
ComplaintDateParts complaintDateParts(const QDate& date);

}  // namespace velmora::contacts
