// The copy of an appointment into the calendar, read back from a real
// local CalDAV server.
#include "contacts/appointmentform/calendar_export.h"

#include "platform/mail/caldav_calendar.h"
#include "platform/mail/testing/local_mail_servers.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

// A calendar server is started for each test. A test points the export at it with useCalendar()
// and checks the result through a calendar object of its own.
class CalendarExport : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    // Without a server the test is skipped, not failed.
    if (!server_.start(&why)) GTEST_SKIP() << "local calendar server: " << why.toStdString();
  }
  // The factory outlasts the test object, so it is cleared here and the next test has to set its
  // own.
  void TearDown() override { setCalendarFactory(nullptr); }

  void useCalendar(const mail::CalendarAccount& account) {
    // Captures a copy of the account, because the factory runs later, when the reference may be
    // gone.
    setCalendarFactory([account] { return std::make_unique<mail::CalDavCalendar>(account); });
  }

  mail::testing::LocalCalendarServer server_;
};

// The end is passed before the start. The reminder comes ten minutes ahead, here at 10:20 for a
// start at 10:30, and the category joins subject, date and start time with plus signs.
TEST_F(CalendarExport, TheEventWithItsAlarmAndCategoryIsOnTheServer) {
  useCalendar(server_.account());
  ASSERT_EQ(ExportAppointmentToOutlook(QStringLiteral("Angebot besprechen"), false, QStringLiteral("Preise klären"),
                                       QStringLiteral("Müller GmbH"), QTime(11, 0), QDate(2027, 3, 4), QTime(10, 30),
                                       QDate(2027, 3, 4)),
            0);

  mail::CalDavCalendar calendar(server_.account());
  const std::vector<mail::CalendarEvent> events = calendar.events(QDateTime(), QDateTime());
  ASSERT_EQ(events.size(), 1u);
  const mail::CalendarEvent& read = events.front();
  EXPECT_EQ(read.subject, QStringLiteral("Angebot besprechen"));
  EXPECT_EQ(read.body, QStringLiteral("Preise klären"));
  EXPECT_EQ(read.location, QStringLiteral("Müller GmbH"));
  EXPECT_EQ(read.start, QDateTime(QDate(2027, 3, 4), QTime(10, 30)));
  EXPECT_EQ(read.end, QDateTime(QDate(2027, 3, 4), QTime(11, 0)));
  EXPECT_FALSE(read.allDay);
  EXPECT_EQ(read.reminderMinutesBeforeStart, 10);
  EXPECT_EQ(read.categories, QStringList{QStringLiteral("Angebot besprechen+04.03.2027+10:30:00")});
}

// Both a refused login and a port without a listener must come back as -1, not as an exception.
TEST_F(CalendarExport, AServerThatCannotBeReachedOrRefusesGivesMinusOne) {
  mail::CalendarAccount wrongPassword = server_.account();
  wrongPassword.password = QStringLiteral("falsch");
  mail::CalendarAccount nobodyListens = server_.account();
  nobodyListens.url = QStringLiteral("http://127.0.0.1:1/tester/kalender/");
  for (const mail::CalendarAccount& account : {wrongPassword, nobodyListens}) {
    useCalendar(account);
    EXPECT_EQ(ExportAppointmentToOutlook(QStringLiteral("x"), false, {}, {}, QTime(11, 0), QDate(2027, 3, 4),
                                         QTime(10, 0), QDate(2027, 3, 4)),
              -1)
        << account.url.toStdString();
  }
  // Reads with the valid account to show that neither failed attempt left an event.
  mail::CalDavCalendar calendar(server_.account());
  EXPECT_TRUE(calendar.events(QDateTime(), QDateTime()).empty());
}

}  // namespace
}  // namespace velmora::contacts
