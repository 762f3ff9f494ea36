#include "contacts/contactrows/contact_rows.h"

#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/dataset/dataset.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

class ContactRows : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    address = newAddress(QStringLiteral("Kontakt GmbH"));
    data().DoSql_Kontakt(address);
  }

  TContactRows rows{{[this] { return data().KONTAKT; }, [] { return 7; }, [this] { refreshes++; }}};

  QString row(int kontaktId) const {
    return rowsOf(QStringLiteral("select ADRESS_ID || '|' || TELEFONKONTAKTER || '|' || coalesce(KONTAKTART, '') || "
                                 "'|' || coalesce(ERGEBNIS, '') || '|' || GESPROCHENMIT || '|' || GRUND || '|' || "
                                 "APERREICHT || '|' || coalesce(OBJECTTYP, '') || '|' || coalesce(KONTAKTINHALT, '') "
                                 "from KONTAKT where KONTAKT_ID = %1")
                      .arg(kontaktId))
        .value(0);
  }

  int address = 0;
  int refreshes = 0;
};

TEST_F(ContactRows, EachRoutineWritesItsKindAndResultAndReturnsTheKeyItWrote) {
  const QStringList body{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")};
  const int first = rows.AddContactAt(address, 12, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), true, &body,
                                      QStringLiteral("Angebot"), contactresult::Done, contactkind::Task);
  const int second =
      rows.AddContact(address, 13, false, nullptr, QStringLiteral("Bestellung"), 9, contactkind::OrderObject);
  // Another user's contact in between must not be taken for ours.
  execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID, GRUND) values (%1, 'fremd')").arg(address));
  const int third =
      rows.AddContactAt(address, 14, QDateTime::currentDateTime(), false, nullptr, QStringLiteral("Beschwerde"),
                        contactresult::NewAppointment, contactkind::Complaint);
  ASSERT_GT(first, 0);
  EXPECT_GT(second, first);
  EXPECT_GT(third, second + 1);
  EXPECT_EQ(row(first), QStringLiteral("%1|7|Aufgabe|Erledigt|12|Angebot|0||Zeile 1\r\nZeile 2").arg(address));
  EXPECT_EQ(row(second), QStringLiteral("%1|7|Auftrag||13|Bestellung|1|Auftrag|").arg(address));
  EXPECT_EQ(row(third), QStringLiteral("%1|7|Reklamation|Neuer Termin|14|Beschwerde|1|Reklamation|").arg(address));
  EXPECT_EQ(rowsOf(QStringLiteral("select KONTAKTDATUM from KONTAKT where KONTAKT_ID = %1").arg(first)).value(0),
            QStringLiteral("2026-03-01"));
}

TEST_F(ContactRows, KindTablesOfTheTwoRoutines) {
  const struct {
    int code;
    const char* at;
    const char* today;
  } cases[] = {{0, "Brief", "Brief"},
               {1, "Telefonat", "Telefonat"},
               {2, "", ""},
               {3, "Auftrag", "Auftrag"},
               {4, "Reklamation", "Reklamation"},
               {5, "EMail", "EMail"},
               {6, "", "Auftrag"},
               {7, "Termin", ""},
               {8, "Aufgabe", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(TContactRows::kindAt(c.code), QString::fromLatin1(c.at)) << c.code;
    EXPECT_EQ(TContactRows::kindToday(c.code), QString::fromLatin1(c.today)) << c.code;
  }
}

TEST_F(ContactRows, AnEditRetriesAConcurrentChangeOnceThenReportsIt) {
  const int id = rows.AddContact(address, 12, false, nullptr, QStringLiteral("Anruf"), 0, contactkind::Call);
  ASSERT_TRUE(data().KONTAKT->Locate(QStringLiteral("KONTAKT_ID"), id));
  // Another user changes the row: the first post meets the change, the
  // refresh reads the row again, the second try writes.
  execAsOtherUser(QStringLiteral("update KONTAKT set GRUND = 'fremd' where KONTAKT_ID = %1").arg(id));
  TContactRows refreshing{{[this] { return data().KONTAKT; }, [] { return 7; },
                           [this] {
                             refreshes++;
                             data().DoSql_Kontakt(address);
                           }}};
  EXPECT_TRUE(refreshing.edit_kontakt({QStringLiteral("neu")}, QStringLiteral("Besuch"), QStringLiteral("Termin"),
                                      QDateTime(QDate(2026, 4, 2), QTime())));
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(row(id), QStringLiteral("%1|7|Besuch|Erledigt|12|Termin|0||neu").arg(address));

  // A refresh that does not help: one more try, then false.
  ASSERT_TRUE(data().KONTAKT->Locate(QStringLiteral("KONTAKT_ID"), id));
  execAsOtherUser(QStringLiteral("update KONTAKT set GRUND = 'wieder fremd' where KONTAKT_ID = %1").arg(id));
  refreshes = 0;
  EXPECT_FALSE(rows.edit_kontakt({QStringLiteral("verloren")}, QString(), QStringLiteral("x"), QDateTime()));
  EXPECT_EQ(refreshes, 1) << "at most one retry";
  EXPECT_TRUE(row(id).endsWith(QStringLiteral("|wieder fremd|0||neu")));
}

}  // namespace
}  // namespace velmora::contacts
