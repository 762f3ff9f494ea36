#pragma once

#include "platform/mail/calendar_event.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace velmora::mail {

// The calendar of the mail client: create, read, update and delete events.
// Every operation raises MailError when the calendar cannot be reached or
// refuses (NotFound for an event that is gone, Conflict for an update or
// delete of an event someone else changed since it was read).
class Calendar {
 public:
  virtual ~Calendar() = default;

  // Saves a new event; the result carries its uid, resource and etag.
  virtual CalendarEvent createEvent(const CalendarEvent& event) = 0;
  virtual CalendarEvent event(const QString& uid) = 0;
  // The events that overlap [from, to); with both invalid, every event.
  // Sorted by start.
  virtual std::vector<CalendarEvent> events(const QDateTime& from, const QDateTime& to) = 0;
  // Writes the event over the version named by its etag; the result has the new etag.
  virtual CalendarEvent updateEvent(const CalendarEvent& event) = 0;
  // Deletes the event; with an etag, only when that version is still current.
  virtual void deleteEvent(const CalendarEvent& event) = 0;
};

}  // namespace velmora::mail
