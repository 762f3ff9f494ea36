#include "platform/mail/ical_event.h"

#include "platform/mail/mail_error.h"

#include <QTimeZone>

#include <cstdlib>
#include <memory>

#include <libical/ical.h>

namespace velmora::mail {
namespace {

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

[[noreturn]] void unreadable() {
  throw MailError(MailErrorKind::Protocol, QStringLiteral("Der Termin ist nicht lesbar."));
}

// From the fields, not through time_t: libical's conversion gives a null
// time for years after 2037. libical writes years up to 3000 only.
constexpr int kLastYear = 3000;

bool writable(const QDateTime& time) {
  return time.isValid() && time.date().year() >= 1 && time.toUTC().date().year() <= kLastYear;
}

icaltimetype utcTime(const QDateTime& time) {
  const QDateTime utc = time.toUTC();
  icaltimetype value = icaltime_null_time();
  value.year = utc.date().year();
  value.month = utc.date().month();
  value.day = utc.date().day();
  value.hour = utc.time().hour();
  value.minute = utc.time().minute();
  value.second = utc.time().second();
  value.zone = icaltimezone_get_utc_timezone();
  return value;
}

icaltimetype dateValue(const QDate& date) {
  icaltimetype value = icaltime_null_date();
  value.year = date.year();
  value.month = date.month();
  value.day = date.day();
  return value;
}

QDate dateOf(const icaltimetype& value) { return QDate(value.year, value.month, value.day); }

// A property's time as a local time: UTC, its own TZID, or floating.
QDateTime localTime(icalproperty* property, const icaltimetype& value) {
  const QDate date = dateOf(value);
  const QTime time(value.hour, value.minute, value.second);
  if (!date.isValid() || !time.isValid()) unreadable();
  if (icaltime_is_utc(value)) return QDateTime(date, time, QTimeZone::utc()).toLocalTime();
  icalparameter* tzid = property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
  if (tzid) {
    const QTimeZone zone(QByteArray(icalparameter_get_tzid(tzid)));
    if (zone.isValid()) return QDateTime(date, time, zone).toLocalTime();
    if (value.zone) {
      const time_t seconds = icaltime_as_timet_with_zone(value, value.zone);
      return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toLocalTime();
    }
  }
  return QDateTime(date, time);
}

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

void addText(icalcomponent* event, icalproperty* (*make)(const char*), const QString& value) {
  if (!value.isEmpty()) icalcomponent_add_property(event, make(value.toUtf8().constData()));
}

}  // namespace

QByteArray toICalendar(const CalendarEvent& event) {
  if (!writable(event.start))
    throw MailError(MailErrorKind::Rejected, QStringLiteral("Der Termin hat keinen gültigen Beginn."));
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Velmora//Velmora 4.0//DE"));
  icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_component(calendar.get(), vevent);

  icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.toUtf8().constData()));
  icalcomponent_add_property(vevent, icalproperty_new_dtstamp(utcTime(QDateTime::currentDateTimeUtc())));
  if (event.allDay) {
    const QDate first = event.start.date();
    const QDate last = writable(event.end) && event.end.date() > first ? event.end.date() : first;
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(dateValue(first)));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(dateValue(last.addDays(1))));
  } else {
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(utcTime(event.start)));
    const QDateTime end = writable(event.end) && event.end >= event.start ? event.end : event.start;
    icalcomponent_add_property(vevent, icalproperty_new_dtend(utcTime(end)));
  }
  addText(vevent, icalproperty_new_summary, event.subject);
  addText(vevent, icalproperty_new_description, event.body);
  addText(vevent, icalproperty_new_location, event.location);
  for (const QString& category : event.categories) addText(vevent, icalproperty_new_categories, category);
  if (event.reminderMinutesBeforeStart >= 0) {
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(event.subject.toUtf8().constData()));
    icalcomponent_add_property(
        alarm, icalproperty_new_trigger(icaltriggertype_from_int(-event.reminderMinutesBeforeStart * 60)));
    icalcomponent_add_component(vevent, alarm);
  }
  char* written = icalcomponent_as_ical_string_r(calendar.get());
  const QByteArray result(written);
  std::free(written);
  return result;
}

CalendarEvent fromICalendar(const QByteArray& text) {
  if (text.contains('\0')) unreadable();
  Component root(icalparser_parse_string(text.constData()));
  if (!root) unreadable();
  icalcomponent* vevent = icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT
                              ? root.get()
                              : icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
  if (!vevent) unreadable();
  icalproperty* startProperty = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
  if (!startProperty) unreadable();

  CalendarEvent event;
  event.uid = velmora::mail::text(icalcomponent_get_uid(vevent));
  event.subject = velmora::mail::text(icalcomponent_get_summary(vevent));
  event.body = velmora::mail::text(icalcomponent_get_description(vevent));
  event.location = velmora::mail::text(icalcomponent_get_location(vevent));
  for (icalproperty* category = icalcomponent_get_first_property(vevent, ICAL_CATEGORIES_PROPERTY); category;
       category = icalcomponent_get_next_property(vevent, ICAL_CATEGORIES_PROPERTY))
    event.categories.append(velmora::mail::text(icalproperty_get_categories(category)));

  const icaltimetype start = icalproperty_get_dtstart(startProperty);
  icalproperty* endProperty = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY);
  const icaltimetype end = icalcomponent_get_dtend(vevent);
  event.allDay = icaltime_is_date(start);
  if (event.allDay) {
    event.start = QDateTime(dateOf(start), QTime(0, 0));
    const QDate last = icaltime_is_null_time(end) ? dateOf(start) : dateOf(end).addDays(-1);
    event.end = QDateTime(last < dateOf(start) ? dateOf(start) : last, QTime(0, 0));
    if (!event.start.isValid()) unreadable();
  } else {
    event.start = localTime(startProperty, start);
    event.end = icaltime_is_null_time(end) ? event.start : localTime(endProperty ? endProperty : startProperty, end);
  }

  event.reminderMinutesBeforeStart = -1;
  icalcomponent* alarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
  icalproperty* trigger = alarm ? icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY) : nullptr;
  if (trigger) {
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    if (icaltime_is_null_time(value.time)) {
      const int seconds = icaldurationtype_as_int(value.duration);
      event.reminderMinutesBeforeStart = seconds <= 0 ? -seconds / 60 : 0;
    }
  }
  return event;
}

}  // namespace velmora::mail
