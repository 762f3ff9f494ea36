#include "platform/mail/caldav_calendar.h"

#include "platform/mail/imap_mail_client.h"
#include "platform/mail/mail_error.h"
#include "platform/mail/testing/local_mail_servers.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::mail {
namespace {

using testing::LocalCalendarServer;

MailErrorKind errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const MailError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "no error";
  return MailErrorKind::Protocol;
}

CalendarEvent appointment() {
  CalendarEvent event;
  event.subject = QStringLiteral("Besuch bei Müller");
  event.body = QStringLiteral("Angebot besprechen");
  event.location = QStringLiteral("Müller GmbH, Köln");
  event.start = QDateTime(QDate(2025, 3, 4), QTime(10, 0));
  event.end = QDateTime(QDate(2025, 3, 4), QTime(11, 30));
  event.categories = {QStringLiteral("Besuch bei Müller+04.03.2025+10:00:00")};
  return event;
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    if (!server_.start(&why)) GTEST_SKIP() << "local calendar server: " << why.toStdString();
  }

  LocalCalendarServer server_;
};

TEST_F(CalendarTest, EventsAreCreatedReadUpdatedAndDeleted) {
  // Through the mail client, as the appointment form copies into the calendar.
  ImapMailClient client(MailAccount{}, server_.account());
  Calendar& calendar = client.calendar();
  const CalendarEvent created = calendar.createEvent(appointment());  // the collection is made on first use
  EXPECT_FALSE(created.uid.isEmpty());
  EXPECT_FALSE(created.etag.isEmpty());

  const CalendarEvent read = calendar.event(created.uid);
  EXPECT_EQ(read.subject, QStringLiteral("Besuch bei Müller"));
  EXPECT_EQ(read.location, QStringLiteral("Müller GmbH, Köln"));
  EXPECT_EQ(read.start, appointment().start);
  EXPECT_EQ(read.end, appointment().end);
  EXPECT_EQ(read.reminderMinutesBeforeStart, 10);
  EXPECT_EQ(read.categories, appointment().categories);

  CalendarEvent changed = read;
  changed.subject = QStringLiteral("Besuch verschoben");
  changed.start = changed.start.addDays(1);
  changed.end = changed.end.addDays(1);
  const CalendarEvent updated = calendar.updateEvent(changed);
  EXPECT_NE(updated.etag, read.etag);
  EXPECT_EQ(calendar.event(created.uid).subject, QStringLiteral("Besuch verschoben"));

  CalendarEvent allDay = appointment();
  allDay.subject = QStringLiteral("Messe");
  allDay.allDay = true;
  allDay.start = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
  allDay.end = QDateTime(QDate(2025, 3, 12), QTime(0, 0));
  calendar.createEvent(allDay);

  const auto subjects = [&](const QDateTime& from, const QDateTime& to) {
    QStringList list;
    for (const CalendarEvent& event : calendar.events(from, to)) list.append(event.subject);
    return list;
  };
  EXPECT_EQ(subjects({}, {}), (QStringList{QStringLiteral("Besuch verschoben"), QStringLiteral("Messe")}));
  EXPECT_EQ(subjects(QDateTime(QDate(2025, 3, 5), QTime(0, 0)), QDateTime(QDate(2025, 3, 6), QTime(0, 0))),
            QStringList{QStringLiteral("Besuch verschoben")});
  EXPECT_EQ(subjects(QDateTime(QDate(2025, 3, 12), QTime(12, 0)), QDateTime(QDate(2025, 3, 13), QTime(0, 0))),
            QStringList{QStringLiteral("Messe")});  // its last day counts

  calendar.deleteEvent(updated);
  EXPECT_EQ(errorOf([&] { calendar.event(created.uid); }), MailErrorKind::NotFound);
  EXPECT_EQ(errorOf([&] { calendar.deleteEvent(updated); }), MailErrorKind::NotFound);
}

TEST_F(CalendarTest, AnEventChangedByAnotherProgramIsNotOverwritten) {
  CalDavCalendar first(server_.account());
  CalDavCalendar second(server_.account());
  const CalendarEvent created = first.createEvent(appointment());
  CalendarEvent theirs = second.event(created.uid);
  theirs.subject = QStringLiteral("von der Kollegin geändert");
  second.updateEvent(theirs);

  CalendarEvent mine = created;
  mine.subject = QStringLiteral("meine Änderung");
  EXPECT_EQ(errorOf([&] { first.updateEvent(mine); }), MailErrorKind::Conflict);
  EXPECT_EQ(errorOf([&] { first.deleteEvent(created); }), MailErrorKind::Conflict);
  EXPECT_EQ(first.event(created.uid).subject, QStringLiteral("von der Kollegin geändert"));
}

TEST_F(CalendarTest, WrongPasswordBadAddressAndForeignResourceNames) {
  CalendarAccount wrong = server_.account();
  wrong.password = QStringLiteral("Falsch-Wort-7");
  try {
    CalDavCalendar(wrong).events({}, {});
    FAIL() << "no error for a wrong password";
  } catch (const MailError& error) {
    EXPECT_EQ(error.kind(), MailErrorKind::Login);
    EXPECT_FALSE(error.message().contains(wrong.password));
  }
  for (const QString& url :
       {QStringLiteral("ftp://127.0.0.1/x/"), QStringLiteral("http://a@127.0.0.1/x/"), QStringLiteral("kein url")}) {
    CalendarAccount bad = server_.account();
    bad.url = url;
    EXPECT_EQ(errorOf([&] { CalDavCalendar(bad).events({}, {}); }), MailErrorKind::NotConfigured) << url.toStdString();
  }
  CalDavCalendar calendar(server_.account());
  EXPECT_EQ(errorOf([&] { calendar.event(QStringLiteral("../../tester")); }), MailErrorKind::NotFound);
  CalendarEvent injected = calendar.createEvent(appointment());
  injected.etag = QStringLiteral("\"x\"\r\nX-Evil: 1");
  EXPECT_EQ(errorOf([&] { calendar.updateEvent(injected); }), MailErrorKind::Conflict);
}

// A calendar on https with a certificate of its own: trusted through the
// account's certificate file, refused without it.
TEST(EncryptedCalendarTest, HttpsIsUsedWithTheCertificateChecked) {
  LocalCalendarServer server;
  server.enableTls();
  QString why;
  if (!server.start(&why)) GTEST_SKIP() << "local calendar server with TLS: " << why.toStdString();
  ASSERT_TRUE(server.account().url.startsWith(QStringLiteral("https://")));

  EXPECT_EQ(errorOf([&] { CalDavCalendar(server.account()).events({}, {}); }), MailErrorKind::Tls);
  CalendarAccount trusted = server.account();
  trusted.caFile = server.certificateFile();
  CalDavCalendar calendar(trusted);
  const CalendarEvent created = calendar.createEvent(appointment());
  EXPECT_EQ(calendar.event(created.uid).subject, QStringLiteral("Besuch bei Müller"));
}

}  // namespace
}  // namespace velmora::mail
