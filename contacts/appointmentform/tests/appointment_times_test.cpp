/*
 * Checks the rounding, the end time and the reminder text of appointments against fixed values.
 */
#include "contacts/appointmentform/appointment_times.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

// The next half hour lies strictly after now: 14:30 gives 15:00, and 23:30 gives 0:00 with the
// date moved to 1 January 2027.
TEST(AppointmentTimes, TheNextHalfHourMovesAcrossMidnightWithItsDate) {
  const QDate day(2026, 12, 31);
  const struct {
    QTime now;
    QDate date;
    QTime next;
  } cases[] = {
      {QTime(14, 29), day, QTime(14, 30)},
      {QTime(14, 30), day, QTime(15, 0)},
      {QTime(14, 0), day, QTime(14, 30)},
      {QTime(23, 29, 59), day, QTime(23, 30)},
      {QTime(23, 30), day.addDays(1), QTime(0, 0)},
      {QTime(23, 45), day.addDays(1), QTime(0, 0)},
      {QTime(0, 0), day, QTime(0, 30)},
  };
  for (const auto& c : cases) {
    const QDateTime next = nextHalfHour(QDateTime(day, c.now));
    EXPECT_EQ(next.date(), c.date) << c.now.toString().toStdString();
    EXPECT_EQ(next.time(), c.next) << c.now.toString().toStdString();
  }
}

// Seconds are dropped, so 14:30:45 gives 15:00; 23:45 wraps to 0:15, as a time alone carries no
// date.
TEST(AppointmentTimes, TheEndIsHalfAnHourLaterOnTheMinute) {
  EXPECT_EQ(appointmentEndTime(QTime(14, 30, 45)), QTime(15, 0));
  EXPECT_EQ(appointmentEndTime(QTime(23, 45)), QTime(0, 15));
}

TEST(AppointmentTimes, TheReminderDateNamesWeekdayDayAndMonth) {
  EXPECT_EQ(reminderDateText(QDate(2026, 3, 3)), QStringLiteral("Dienstag, den 3. März"));
}

}  // namespace
}  // namespace velmora::contacts
