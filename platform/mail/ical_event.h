#pragma once

#include "platform/mail/calendar_event.h"

#include <QByteArray>

// Calendar events in iCalendar form (RFC 5545), read and written with
// libical. Pure: text in, an event or an error out.
namespace velmora::mail {

// A VCALENDAR with one VEVENT: times in UTC (an all-day event as dates, its
// end the day after its last day), the reminder as a display alarm, one
// CATEGORIES line per category. uid must be set. Raises MailError
// (Rejected) for an event without a valid start (years 1 to 3000, what
// libical writes); an end before the start, or not valid, is the start.
QByteArray toICalendar(const CalendarEvent& event);

// The first VEVENT of a calendar text. Times come back as local times,
// whether written in UTC, with a time zone or floating; resource and etag
// stay empty. Raises MailError (Protocol) when the text holds no event.
CalendarEvent fromICalendar(const QByteArray& text);

}  // namespace velmora::mail
