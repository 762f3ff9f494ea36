/*
 * Turns the fields of one appointment into a calendar event and hands it to a calendar from a
 * replaceable factory. A standard exception on the way ends as a log entry and -1, so callers
 * check the result instead of catching.
 */
#include "contacts/appointmentform/calendar_export.h"

#include "core/log/velmconsole.h"
#include "core/options/mail_account_settings.h"
#include "platform/mail/caldav_calendar.h"
#include "platform/mail/calendar_event.h"
#include "platform/mail/mail_error.h"

#include <stdexcept>
#include <utility>

namespace velmora::contacts {

namespace {

constexpr int kReminderMinutes = 10;

std::unique_ptr<mail::Calendar> programCalendar() {
  const mail::CalendarAccount account = core::loadCalendarAccount();
  if (!account.isConfigured())
    throw mail::MailError(mail::MailErrorKind::NotConfigured, QStringLiteral("no calendar set up"));
  return std::make_unique<mail::CalDavCalendar>(account);
}

// Empty until setCalendarFactory fills it, and empty means the program's own calendar. As a
// function-local static it is built on first use, whatever the order of static initialisation.
CalendarFactory& factory() {
  static CalendarFactory installed;
  return installed;
}

}  // namespace

void setCalendarFactory(CalendarFactory f) { factory() = std::move(f); }

int ExportAppointmentToOutlook(const QString& Subject, bool AllDay, const QString& Body, const QString& Location,
                               const QTime& EndTime, const QDate& EndDate, const QTime& StartTime,
                               const QDate& StartDate) {
  try {
    // The calendar is made anew for each export, so changed account settings count from the next
    // copy on.
    std::unique_ptr<mail::Calendar> calendar = factory() ? factory()() : programCalendar();
    // An installed factory may return null; throwing here sends that case through the same log
    // entry and -1.
    if (!calendar) throw std::runtime_error("no calendar");
    mail::CalendarEvent event;
    event.subject = Subject;
    event.allDay = AllDay;
    event.body = Body;
    event.location = Location;
    // A QDateTime needs a valid time, so a missing one becomes 00:00.
    event.start = QDateTime(StartDate, StartTime.isValid() ? StartTime : QTime(0, 0));
    event.end = QDateTime(EndDate.isValid() ? EndDate : StartDate, EndTime.isValid() ? EndTime : QTime(0, 0));
    event.reminderMinutesBeforeStart = kReminderMinutes;
    // The time is taken from event.start, so a missing start time appears as 00:00:00. "Besuch" on
    // 3 March 2026 at 14:30 gives "Besuch+03.03.2026+14:30:00".
    event.categories = {Subject + QLatin1Char('+') + StartDate.toString(QStringLiteral("dd.MM.yyyy")) +
                        QLatin1Char('+') + event.start.time().toString(QStringLiteral("HH:mm:ss"))};
    calendar->createEvent(event);
    return 0;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("ExportAppointmentToOutlook"));
    return -1;
  }
}

}  // namespace velmora::contacts
