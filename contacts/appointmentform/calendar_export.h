#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>

namespace velmora::mail {
class Calendar;
}

namespace velmora::contacts {

// Copies one appointment into the user's calendar (the CalDAV calendar of
// the mail client's settings): an event with the subject, start and end,
// the body and location, the category subject + "+" + start date + "+" +
// start time, and a reminder 10 minutes before the start. 0 on success, -1
// on any failure (no calendar set up, server unreachable or refusing); the
// failure is logged.
int ExportAppointmentToOutlook(const QString& Subject, bool AllDay, const QString& Body, const QString& Location,
                               const QTime& EndTime, const QDate& EndDate, const QTime& StartTime,
                               const QDate& StartDate);

// The calendar the copy goes to; the program's is the CalDAV calendar of
// the saved account. A test sets its own; nullptr puts the program's back.
using CalendarFactory = std::function<std::unique_ptr<mail::Calendar>()>;
void setCalendarFactory(CalendarFactory factory);

}  // namespace velmora::contacts
