#include "platform/mail/ical_event.h"

#include "platform/mail/mail_error.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace velmora::mail {
namespace {

TEST(ICalEvent, EventsReadBackAsWritten) {
  CalendarEvent timed;
  timed.uid = QStringLiteral("a1");
  timed.subject = QStringLiteral("Besuch bei Müller, Hamburg; 2. Termin");
  timed.body = QStringLiteral("Zeile 1\nZeile 2 mit \\ und ,");
  timed.location = QStringLiteral("Köln");
  timed.categories = {QStringLiteral("Besuch bei Müller+26.12.2024+10:00:00"), QStringLiteral("Kunde")};
  timed.start = QDateTime(QDate(2024, 12, 26), QTime(10, 0));
  timed.end = QDateTime(QDate(2024, 12, 26), QTime(11, 30));
  timed.reminderMinutesBeforeStart = 10;

  CalendarEvent allDay;
  allDay.uid = QStringLiteral("a2");
  allDay.subject = QStringLiteral("Messe");
  allDay.allDay = true;
  allDay.start = QDateTime(QDate(2024, 2, 28), QTime(0, 0));
  allDay.end = QDateTime(QDate(2024, 3, 1), QTime(0, 0));  // over the leap day, last day included
  allDay.reminderMinutesBeforeStart = -1;

  for (const CalendarEvent& event : {timed, allDay}) {
    const QByteArray text = toICalendar(event);
    const CalendarEvent back = fromICalendar(text);
    EXPECT_EQ(back.uid, event.uid);
    EXPECT_EQ(back.subject, event.subject);
    EXPECT_EQ(back.body, event.body);
    EXPECT_EQ(back.location, event.location);
    EXPECT_EQ(back.categories, event.categories);
    EXPECT_EQ(back.allDay, event.allDay);
    EXPECT_EQ(back.start, event.start);
    EXPECT_EQ(back.end, event.end);
    EXPECT_EQ(back.reminderMinutesBeforeStart, event.reminderMinutesBeforeStart);
  }
  // A comma separates categories.
  timed.categories = {QStringLiteral("mit, Komma")};
  EXPECT_EQ(fromICalendar(toICalendar(timed)).categories,
            (QStringList{QStringLiteral("mit"), QStringLiteral("Komma")}));
  // An all-day event's end is the day after its last day.
  EXPECT_TRUE(toICalendar(allDay).contains("DTEND;VALUE=DATE:20240302"));
}

TEST(ICalEvent, ReadsTimesOfOtherClients) {
  const struct {
    const char* name;
    QByteArray lines;
    QDateTime start;
    QDateTime end;
  } cases[] = {
      {"time zone", "DTSTART;TZID=Europe/Berlin:20240701T100000\r\nDTEND;TZID=Europe/Berlin:20240701T113000\r\n",
       QDateTime(QDate(2024, 7, 1), QTime(8, 0), QTimeZone::utc()),
       QDateTime(QDate(2024, 7, 1), QTime(9, 30), QTimeZone::utc())},
      {"utc with duration", "DTSTART:20240701T080000Z\r\nDURATION:PT45M\r\n",
       QDateTime(QDate(2024, 7, 1), QTime(8, 0), QTimeZone::utc()),
       QDateTime(QDate(2024, 7, 1), QTime(8, 45), QTimeZone::utc())},
      {"floating", "DTSTART:20240701T100000\r\n", QDateTime(QDate(2024, 7, 1), QTime(10, 0)),
       QDateTime(QDate(2024, 7, 1), QTime(10, 0))},
  };
  for (const auto& c : cases) {
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\n" + c.lines +
                            "SUMMARY:Termin\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const CalendarEvent event = fromICalendar(text);
    EXPECT_EQ(event.start, c.start) << c.name;
    EXPECT_EQ(event.end, c.end) << c.name;
    EXPECT_EQ(event.start.timeSpec(), Qt::LocalTime) << c.name;
    EXPECT_EQ(event.reminderMinutesBeforeStart, -1) << c.name;
  }
}

TEST(ICalEvent, FarDatesAndEventsWithoutAStart) {
  CalendarEvent event;
  event.uid = QStringLiteral("fern");
  event.start = QDateTime(QDate(2048, 6, 2), QTime(10, 0));
  event.end = QDateTime(QDate(2048, 6, 2), QTime(11, 0));
  const CalendarEvent back = fromICalendar(toICalendar(event));
  EXPECT_EQ(back.start, event.start);
  EXPECT_EQ(back.end, event.end);

  for (const QDateTime& start : {QDateTime(), QDateTime(QDate(3001, 6, 2), QTime(10, 0))}) {
    event.start = start;
    try {
      toICalendar(event);
      ADD_FAILURE() << "written with the start " << start.toString(Qt::ISODate).toStdString();
    } catch (const MailError& error) {
      EXPECT_EQ(error.kind(), MailErrorKind::Rejected);
    }
  }
}

TEST(ICalEvent, TextWithoutEventIsAnError) {
  for (const QByteArray& text : {QByteArray(), QByteArray("kein Kalender"),
                                 QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"),
                                 QByteArray("BEGIN:VEVENT\r\nUID:x\r\nEND:VEVENT\r\n")})
    EXPECT_THROW(fromICalendar(text), MailError) << text.constData();
}

}  // namespace
}  // namespace velmora::mail
