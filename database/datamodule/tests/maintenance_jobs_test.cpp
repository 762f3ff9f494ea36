#include "database/datamodule/maintenance_jobs.h"

#include "database/datamodule/tests/data_module_fixture.h"

namespace velmora::database {
namespace {

class MaintenanceJobs : public testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    setMaintenanceConsoleError([this](const QString& text) { console_ << text; });
  }
  void TearDown() override {
    setMaintenanceConsoleError({});
    DataModuleFixture::TearDown();
  }
  QStringList console_;
};

TEST_F(MaintenanceJobs, RebuildWritesTheDigitsOfEveryNumberAndIsRepeatable) {
  subSystem().InternalOptions().UseCTI = false;  // the saves below leave the index empty
  const int mobileOnly = newAddress(QStringLiteral("Mobil"), QString(), QStringLiteral("+49 (171) 12-3 4"));
  const int both = newAddress(QStringLiteral("Beide"), QStringLiteral("030 1"), QStringLiteral("0160 2"));
  newAddress(QStringLiteral("Keine"));
  const int person = newContactPerson(both, QStringLiteral("P"));
  execAsOtherUser(QStringLiteral("update AP set DURCHWAHL = '-99-' where AP_ID = %1").arg(person));
  const int self = newContactPerson(both, QStringLiteral("Selbst"), QStringLiteral("1"), QStringLiteral("REF"));
  execAsOtherUser(QStringLiteral("update AP set DURCHWAHL = '5' where AP_ID = %1").arg(self));
  execAsOtherUser(QStringLiteral("insert into OBJLINKZ (OBJZID, LINK1_ID, WERT) values (2, 4711, 'alt')"));
  execAsOtherUser(QStringLiteral("insert into OBJLINKZ (OBJZID, LINK1_ID, WERT) values (7, 1, 'andere Art')"));

  const QStringList expected{
      QStringLiteral("2|%1|-1|0301").arg(both), QStringLiteral("3|%1|%2|99").arg(person).arg(both),
      QStringLiteral("4|%1|-1|491711234").arg(mobileOnly), QStringLiteral("4|%1|-1|01602").arg(both)};
  auto sorted = [](QStringList rows) {
    rows.sort();
    return rows;
  };
  RebuildObjLinkzIndex();
  EXPECT_EQ(sorted(phoneIndex()), sorted(expected));
  RebuildObjLinkzIndex();
  EXPECT_EQ(sorted(phoneIndex()), sorted(expected));
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from OBJLINKZ where OBJZID = 7")), 1);
  EXPECT_TRUE(console_.isEmpty());
}

TEST_F(MaintenanceJobs, MarkingGivesEveryContactPersonOfAPrivateAddressTheReference) {
  const int company = newAddress(QStringLiteral("Firma"), QString(), QString(), 0);
  const int mister = newAddress(QStringLiteral("Herr"), QString(), QString(), 1);
  const int misses = newAddress(QStringLiteral("Frau"), QString(), QString(), 2);
  for (int id : {company, mister, misses}) newContactPerson(id, QStringLiteral("P"));
  MarkSelfReferenceAps();
  EXPECT_EQ(rowsOf(QStringLiteral("select ADRESS_ID, coalesce(APFIRMA, '') from AP order by ADRESS_ID")),
            (QStringList{QStringLiteral("%1|").arg(company), QStringLiteral("%1|REF").arg(mister),
                         QStringLiteral("%1|REF").arg(misses)}));
  EXPECT_TRUE(console_.isEmpty());
}

TEST_F(MaintenanceJobs, UpdateScriptRunsItsStatementsAndReportsEachFailure) {
  QStringList failed;
  const bool ok = RunUpdateScript({QStringLiteral("insert into BRANCHE (BRANCHE) values ('Handel');"),
                                   QStringLiteral("insert into KEINE_TABELLE values (1);"),
                                   QStringLiteral("insert into BRANCHE (BRANCHE) values ('Bau');")},
                                  [&](const QString& sql, const QString&) { failed << sql.trimmed(); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(failed, QStringList{QStringLiteral("insert into KEINE_TABELLE values (1)")});
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from BRANCHE where BRANCHE in ('Handel', 'Bau')")), 2);
}

TEST_F(MaintenanceJobs, AFailingRebuildEndsWithTheReorganisationMessage) {
  session().IBODatabase.disconnect();
  RebuildObjLinkzIndex();
  ASSERT_EQ(console_.size(), 1);
  EXPECT_TRUE(console_.at(0).contains(QStringLiteral("Die Reorganisation des TCs konnte nicht abgeschlossen werden.")));
}

}  // namespace
}  // namespace velmora::database
