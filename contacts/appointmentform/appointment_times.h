#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The date and time rules of the appointment form, free of the form.
namespace velmora::contacts {

// The next half hour after `now`: minutes 0 to 29 give half past the same
// hour, 30 to 59 the next full hour. After 23:30 that is midnight of the
// following day, so the date moves on with the time.
QDateTime nextHalfHour(const QDateTime& now);

// The end of an appointment that starts at `start`: 30 minutes later, on
// the minute. Across midnight the time wraps (the end date is kept apart).
QTime appointmentEndTime(const QTime& start);

// The date of the reminder sentence: weekday, "den", day, month
// ("Dienstag, den 3. März").
QString reminderDateText(const QDate& date);

}  // namespace velmora::contacts
