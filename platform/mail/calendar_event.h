#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velmora::mail {

// One appointment of the calendar.
struct CalendarEvent {
  QString uid;       // the event's identifier, given by the calendar when it is created
  QString resource;  // its file name in the calendar collection ("<uid>.ics" for events made here)
  QString etag;      // the version last read or written; an update of an older version is refused
  QString subject;
  QString body;
  QString location;
  // The categories; a comma separates categories, so a text with a comma
  // comes back as several.
  QStringList categories;
  QDateTime start;
  QDateTime end;
  // An all-day event covers the days from start to end, both included; only
  // their dates count.
  bool allDay = false;
  // Minutes before the start at which a reminder shows; negative for none.
  int reminderMinutesBeforeStart = 10;
};

}  // namespace velmora::mail
