#include "contacts/contactrows/record_management.h"
#include "database/datamodule/tests/data_module_fixture.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

class AppointmentManagement : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    address = newAddress(QStringLiteral("Termin GmbH"));
    data().DoSql_Kontakt(address);
  }

  int appointment(int art, int useTime, const char* date = "2026-05-04") const {
    execAsOtherUser(QStringLiteral("insert into TERMIN (ADRESS_IDV, AP, DATUM, USETIME, ART, BETREFF, BESCHREIBUNG, "
                                   "INHABER) values (%1, 3, '%2', %3, %4, 'Betreff', 'Notiz', 1)")
                        .arg(address)
                        .arg(QString::fromLatin1(date))
                        .arg(useTime)
                        .arg(art));
    return intOf(QStringLiteral("select max(TERMIN_UD) from TERMIN"));
  }

  TvmAppointmentManagement management(bool protocol, bool birthday, bool yes) {
    AppointmentManagementContext context;
    context.data = [this] { return &data(); };
    context.currentUser = [] { return 1; };
    context.appProtocol = [protocol] { return protocol; };
    context.addBirthday = [birthday] { return birthday; };
    context.confirm = [this, yes](const QString& question) {
      questions.append(question);
      return yes;
    };
    return TvmAppointmentManagement(context, contacts);
  }

  TContactRows rows{{[this] { return data().KONTAKT; }, [] { return 1; }, [] {}}};
  TvmContactManagement contacts{rows};
  int address = 0;
  QStringList questions;
};

TEST_F(AppointmentManagement, ADoneAppointmentBecomesAContactOfItsKindBeforeItGoes) {
  // USETIME 0: the appointment has a fixed time; 1: a to-do without time.
  const int timed = appointment(1, 0);
  const int task = appointment(1, 1);
  auto m = management(true, false, false);
  m.DeleteEngaging(timed);
  m.DeleteEngaging(task);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN")), 0);
  EXPECT_EQ(rowsOf(QStringLiteral("select KONTAKTART || '|' || ERGEBNIS || '|' || GRUND || '|' || APERREICHT || '|' "
                                  "|| GESPROCHENMIT || '|' || KONTAKTDATUM from KONTAKT order by KONTAKT_ID")),
            (QStringList{QStringLiteral("Termin|Erledigt|Betreff|0|3|2026-05-04"),
                         QStringLiteral("Aufgabe|Erledigt|Betreff|0|3|2026-05-04")}));

  auto quiet = management(false, false, false);
  quiet.DeleteEngaging(appointment(1, 0));
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from KONTAKT")), 2) << "the option is off";
}

TEST_F(AppointmentManagement, ADeletedBirthdayIsKeptForTheNextYearWhenTheUserSaysSo) {
  const struct {
    bool ask;
    bool yes;
    int expected;
  } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
  for (const auto& c : cases) {
    questions.clear();
    const int birthday = appointment(6, 0, "2024-02-29");
    auto m = management(false, c.ask, c.yes);
    m.DeleteEngaging(birthday);
    EXPECT_EQ(questions.size(), c.ask ? 1 : 0);
    EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN where ART = 6 and DATUM = '2025-02-28' and "
                                   "USETIME = 1 and BETREFF = 'Betreff' and AP = 3")),
              c.expected)
        << c.ask << c.yes;
    execAsOtherUser(QStringLiteral("delete from TERMIN"));
  }
}

TEST_F(AppointmentManagement, AMissingAppointmentIsLookedForOnceMoreThenLogged) {
  auto m = management(false, false, false);
  m.BasicDelEngaging(987654, false);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN")), 0);
  m.OpenAppointmentsOfAddress(address);
  appointment(1, 0);
  appointment(1, 0, "2026-01-01");
  m.OpenAppointmentsOfAddress(address);
  EXPECT_EQ(data().TERMIN->RecordCount(), 2);
}

}  // namespace
}  // namespace velmora::contacts
