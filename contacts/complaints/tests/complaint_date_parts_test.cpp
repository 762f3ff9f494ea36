// The statistics columns of a complaint: the ISO 8601 week of its date, with
// the calendar year and month beside it, across the year ends where the ISO
// week belongs to the neighbouring year.

#include "contacts/complaints/complaint_date_parts.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

TEST(ComplaintDateParts, TheWeekIsTheIsoWeekTheYearAndMonthThoseOfTheDate) {
  const struct {
    QDate date;
    ComplaintDateParts parts;
  } cases[] = {
      {QDate(2021, 1, 1), {2021, 1, 53}},    // a Friday: still the last week of 2020
      {QDate(2021, 1, 3), {2021, 1, 53}},    // the Sunday of that week
      {QDate(2021, 1, 4), {2021, 1, 1}},     // the first Monday
      {QDate(2024, 12, 31), {2024, 12, 1}},  // a Tuesday in the first week of 2025
      {QDate(2026, 12, 28), {2026, 12, 53}}, {QDate(2024, 2, 29), {2024, 2, 9}},  // a leap day counts
      {QDate(2025, 6, 15), {2025, 6, 24}},
  };
  for (const auto& c : cases) EXPECT_EQ(complaintDateParts(c.date), c.parts) << c.date.toString().toStdString();
  EXPECT_EQ(complaintDateParts(QDate()), ComplaintDateParts{});
}

}  // namespace
}  // namespace velmora::contacts
