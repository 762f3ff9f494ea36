#include "contacts/appointmentform/appointment_times.h"

#include <QLocale>

namespace velmora::contacts {

QDateTime nextHalfHour(const QDateTime& now) {
  // Worked on date and time apart, so that a change of daylight saving
  // time does not shift the wall-clock result.
  const QTime time = now.time();
  if (time.minute() < 30) return QDateTime(now.date(), QTime(time.hour(), 30));
  if (time.hour() == 23) return QDateTime(now.date().addDays(1), QTime(0, 0));
  return QDateTime(now.date(), QTime(time.hour() + 1, 0));
}

QTime appointmentEndTime(const QTime& start) {
  const QTime onTheMinute(start.hour(), start.minute());
  return onTheMinute.addSecs(30 * 60);
}

QString reminderDateText(const QDate& date) {
  return QLocale(QLocale::German, QLocale::Germany).toString(date, QStringLiteral("dddd', den 'd. MMMM"));
}

}  // namespace velmora::contacts
