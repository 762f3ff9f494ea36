#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/ui/testing/scripted_messages.h"

namespace velmora::database {
namespace {

using testing::DataModuleFixture;
using testing::programLog;
using ui::testing::ScriptedMessages;

class Operations : public DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    first_ = newAddress(QStringLiteral("Erste"));
    second_ = newAddress(QStringLiteral("Zweite"));
  }
  int first_ = 0, second_ = 0;
};

// --- Reloads. ---

TEST_F(Operations, ReloadsSelectTheRowsOfOneAddressPersonAppointmentOrOrder) {
  const int ap1 = newContactPerson(first_, QStringLiteral("Anna"), QStringLiteral("1"));
  newContactPerson(first_, QStringLiteral("Bert"));
  newContactPerson(second_, QStringLiteral("Carl"));
  for (int id : {first_, first_, second_})
    execAsOtherUser(QStringLiteral("insert into TERMIN (ADRESS_IDV, ART) values (%1, 1)").arg(id));
  execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART) values (%1, 'Anruf')").arg(first_));
  execAsOtherUser(QStringLiteral("insert into COMPLIANT (KONTAKT_ID, ADRESS_ID) values (5, %1)").arg(first_));
  execAsOtherUser(
      QStringLiteral("insert into EIGENSCHAFT (EIGENSCHAFT_ID, EIGENSCHAFT_NAME, EART) values (7, 'Farbe', 2)"));
  execAsOtherUser(
      QStringLiteral("insert into VADREIG (ADRESS_ID, EIGENSCHAFT_ID, WERT) values (%1, 7, 'rot')").arg(first_));
  execAsOtherUser(QStringLiteral("insert into ORDERS (ORDER_ID, ADRESS_ID) values (70, %1)").arg(first_));
  TDATA& d = data();

  EXPECT_TRUE(d.DoSql_Termin(first_, -1));
  EXPECT_EQ(d.TERMIN->CountAll(), 2);
  EXPECT_TRUE(d.DoSql_Termin(-1, -1));
  EXPECT_EQ(d.TERMIN->CountAll(), 3);
  EXPECT_FALSE(d.DoSql_Termin(-1, 999));
  EXPECT_FALSE(d.TERMIN->ControlsDisabled());

  d.DoSQL_AP(first_, QStringLiteral("VORNAME"));
  ASSERT_EQ(d.SQL_AP->CountAll(), 2);
  EXPECT_EQ(d.SQL_AP->fieldByName(QStringLiteral("VORNAME")).asString(), QStringLiteral("Anna"));
  d.DoSQL_AP(first_, QStringLiteral("VORNAME; delete from AP"));  // not a column: refused, nothing runs
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AP")), 3);

  EXPECT_TRUE(d.DoSQL_AP(-1, ap1));
  EXPECT_EQ(d.AP->CountAll(), 1);
  EXPECT_TRUE(d.DoSQL_AP(second_, 0));
  EXPECT_EQ(d.AP->fieldByName(QStringLiteral("VORNAME")).asString(), QStringLiteral("Carl"));
  EXPECT_TRUE(d.AP_SetId(ap1));
  EXPECT_FALSE(d.AP_SetId(9999));

  d.DoSql_Kontakt(first_);
  EXPECT_EQ(d.KONTAKT->CountAll(), 1);
  d.DoSql_Compliant(5);
  EXPECT_EQ(d.COMPLIANT->CountAll(), 1);
  d.DoSql_VEigenschaft(first_);
  EXPECT_EQ(d.VEIGENSCHAFT->fieldByName(QStringLiteral("EIGENSCHAFT_NAME")).asString(), QStringLiteral("Farbe"));
  d.DoSql_VEigenschaft(second_);
  EXPECT_TRUE(d.VEIGENSCHAFT->IsEmpty());
  EXPECT_TRUE(d.DoSql_Orders(70));
  EXPECT_EQ(d.ORDERS->CountAll(), 1);
  d.OpenDataFieldsOfKind2();
  EXPECT_EQ(d.TMP_SQL_ORDER->CountAll(), 1);
  d.OpenTmpSqlAdresse2(TDATA::AdresseSQL(second_));
  EXPECT_EQ(d.TMP_SQL_ADRESSE2->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Zweite"));
}

TEST_F(Operations, RefreshAdresseReadsAnotherUsersChangeAndStaysOnTheAddress) {
  ASSERT_TRUE(data().GotoAdresse(second_));
  execAsOtherUser(QStringLiteral("update ADRESSE set ORT = 'Köln' where ADRESS_ID = %1").arg(second_));
  data().RefreshAdresse();
  EXPECT_EQ(data().CurrentAdressId(), second_);
  EXPECT_EQ(data().ADRESSE->fieldByName(QStringLiteral("ORT")).asString(), QStringLiteral("Köln"));
}

// --- Counts and lookups. ---

TEST_F(Operations, CountsAndLookupsByPriority) {
  const int anna = newContactPerson(first_, QStringLiteral("Anna"), QStringLiteral("N"));
  const int bert = newContactPerson(first_, QStringLiteral("Bert"), QStringLiteral("1"));
  TDATA& d = data();
  EXPECT_EQ(d.CountRecords(QStringLiteral("select * from AP"), QStringLiteral("where ADRESS_ID = %1").arg(first_)), 2);
  EXPECT_EQ(d.CountRecords(QStringLiteral("select ADRESS_ID from AP"), QString()), 0);
  EXPECT_EQ(d.CountApByPrior(first_, u'1'), 1);
  EXPECT_EQ(d.AP_GetByPrior(first_, QStringLiteral("N")), 1);
  EXPECT_EQ(d.TMP_SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt(), anna);
  EXPECT_EQ(d.GetApIdByPrior(first_, u'1'), bert);
  EXPECT_EQ(d.GetApIdByPrior(first_, u'2'), anna);  // none with "2": any person of the address
  EXPECT_EQ(d.GetApIdByPrior(second_, u'1'), -1);
  EXPECT_EQ(d.GetFirstApId(first_), anna);
  EXPECT_EQ(d.GetFirstApId(second_), -1);
  EXPECT_EQ(d.CountAdressesOfUser(currentUser()), 2);

  execAsOtherUser(QStringLiteral("update ADRESSE set SPERRE_AUTHORITY = 0 where ADRESS_ID = %1").arg(first_));
  EXPECT_EQ(d.CountNewAdresses(QStringLiteral("select * from ADRESSE"), QString()), 1);
  EXPECT_EQ(
      d.CountNewAdresses(QStringLiteral("select * from ADRESSE"), QStringLiteral("where ADRESS_ID = %1").arg(first_)),
      0);
  EXPECT_EQ(d.CountNewAdresses(QString(), QString()), 0);

  execAsOtherUser(QStringLiteral("insert into EVALUE (EIGENSCHAFT_ID, WERT) values (3, 'klein')"));
  execAsOtherUser(QStringLiteral("insert into EVALUE (EIGENSCHAFT_ID, WERT) values (3, 'groß')"));
  QStringList values;
  EXPECT_TRUE(d.GetEValues(3, values));
  values.sort();
  EXPECT_EQ(values, (QStringList{QStringLiteral("groß"), QStringLiteral("klein")}));
  EXPECT_FALSE(d.EVALUE->Active());
}

TEST_F(Operations, AppointmentsOfAUserAndOfADayAreFoundAndHandedOver) {
  TDATA& d = data();
  const QDate day(2024, 3, 5);
  d.NewEngaging(first_, QStringLiteral("Besuch"), day, QTime(10, 0), currentUser(), 4, 1, true);
  EXPECT_EQ(rowsOf(QStringLiteral("select BETREFF, INHABER, CREATOR, AP, ART, VISITED, USETIME from TERMIN")),
            QStringList{QStringLiteral("Besuch|%1|%1|4|1|1|0").arg(currentUser())});
  EXPECT_TRUE(d.EngagingExists(1, first_, day, -1));
  EXPECT_TRUE(d.EngagingExists(1, first_, day, 4));
  EXPECT_FALSE(d.EngagingExists(1, first_, day, 5));
  EXPECT_FALSE(d.EngagingExists(1, first_, day.addDays(1), -1));
  EXPECT_EQ(d.CountEngagingsOfUser(currentUser()), 1);

  EXPECT_TRUE(d.ChangeEngagingsOwner(currentUser(), 77));
  EXPECT_EQ(intOf(QStringLiteral("select INHABER from TERMIN")), 77);
}

// --- Contact persons. ---

TEST_F(Operations, PartnerRecordsGoToAndComeFromTheContactPersons) {
  ASSERT_TRUE(data().GotoAdresse(first_));
  for (const char* name : {"A", "B", "C"}) newContactPerson(first_, QLatin1String(name));
  subSystem().InternalOptions().AddBirthday = false;
  TDATA& d = data();

  std::unique_ptr<TPartner> partner =
      d.PartnerFromAdresse(QStringLiteral("Chef"), QStringLiteral("Dr."), false, QDate(1970, 5, 12), true);
  EXPECT_EQ(partner->vorname, QStringLiteral("Erste"));
  EXPECT_EQ(partner->prior, QStringLiteral("1"));
  d.In_Ap(*partner);
  ASSERT_EQ(rowsOf(QStringLiteral("select VORNAME, POSI, TITEL, PRIOR, APFIRMA, GESCHLECHT, USEGEBURTSTAG from AP "
                                  "where ADRESS_ID = %1")
                       .arg(first_)),
            QStringList{QStringLiteral("Erste|Chef|Dr.|1|REF|0|1")});
  const int apId = intOf(QStringLiteral("select AP_ID from AP where ADRESS_ID = %1").arg(first_));

  partner->nachname = QStringLiteral("Neu");
  d.Upd_Ap(apId, *partner);
  std::unique_ptr<TPartner> read = d.GetPartner(apId);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->nachname, QStringLiteral("Neu"));
  EXPECT_TRUE(read->geschlecht);
  EXPECT_EQ(read->birthday, QDate(1970, 5, 12));
  EXPECT_EQ(d.AP_GetByID(apId)->apid, QString::number(apId));
  EXPECT_FALSE(d.AP_GetByID(9999));
  EXPECT_FALSE(d.GetPartner(9999));

  d.Upd_Ap(9999, *partner);  // missing: inserted instead, replacing the others
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AP where ADRESS_ID = %1").arg(first_)), 1);
}

TEST_F(Operations, ContactPersonWriteFailuresRaiseFromTheCoresAndAreOnlyLoggedByTheWrappers) {
  ASSERT_TRUE(data().GotoAdresse(first_));
  subSystem().InternalOptions().AddBirthday = false;
  TDATA& d = data();
  std::unique_ptr<TPartner> partner = d.PartnerFromAdresse(QString(), QString(), false, QDate(), true);
  d.In_Ap(*partner);
  const int apId = intOf(QStringLiteral("select AP_ID from AP where ADRESS_ID = %1").arg(first_));
  const QString stored = QStringLiteral("select NACHNAME from AP where AP_ID = %1").arg(apId);
  const QStringList before = rowsOf(stored);
  ASSERT_EQ(before.size(), 1);
  // Longer than the column: the post fails in the database.
  partner->nachname = QString(400, u'x');

  struct Write {
    const char* name;
    std::function<void()> call;
    bool raises;
  };
  const Write writes[] = {
      {"UpdateAp", [&] { d.UpdateAp(apId, *partner); }, true},
      {"Upd_Ap", [&] { d.Upd_Ap(apId, *partner); }, false},
      {"InsertAp", [&] { d.InsertAp(*partner); }, true},
      {"In_Ap", [&] { d.In_Ap(*partner); }, false},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.name);
    if (w.raises)
      EXPECT_ANY_THROW(w.call());
    else
      EXPECT_NO_THROW(w.call());
    EXPECT_NE(d.AP->State(), dataset::DatasetState::dsInsert);
    EXPECT_NE(d.AP->State(), dataset::DatasetState::dsEdit);
    // Nothing is lost: an insert that fails brings back the contact persons
    // it replaced.
    EXPECT_EQ(rowsOf(stored), before);
  }
  EXPECT_TRUE(programLog().contains(QStringLiteral("TData.In_Ap")));
  EXPECT_TRUE(programLog().contains(QStringLiteral("error, while updating AP (adressprofil);")));
}

TEST_F(Operations, BirthdayReminderIsMadeOnceForTheNextAnniversary) {
  ASSERT_TRUE(data().GotoAdresse(first_));
  QStringList said;
  data().hooks.assistantSays = [&](const QString& animation, const QString& text) { said << animation + u':' + text; };
  std::unique_ptr<TPartner> partner = data().PartnerFromAdresse(QString(), QString(), true, QDate(1980, 2, 29), false);
  data().In_Ap(*partner);
  data().In_Ap(*partner);

  const QDate next = TDATA::NextAnniversary(false, QDate(1980, 2, 29));
  ASSERT_EQ(rowsOf(QStringLiteral("select BETREFF, DATUM, ART from TERMIN")),
            QStringList{QStringLiteral("Feiert heute ihren/seinen %1.Geburtstag!|%2|6")
                            .arg(next.year() - 1980)
                            .arg(next.toString(Qt::ISODate))});
  EXPECT_EQ(
      said,
      QStringList{
          QStringLiteral("Blink:Erinnere am %1 an den Geburtstag.").arg(next.toString(QStringLiteral("dd.MM.yyyy")))});

  partner->usebirthday = false;
  data().In_Ap(*partner);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN")), 0);
}

TEST_F(Operations, SelfReferenceMarksAndPrioritiesChange) {
  ASSERT_TRUE(data().GotoAdresse(first_));
  const int self = newContactPerson(first_, QStringLiteral("Selbst"), QStringLiteral("1"));
  const int other = newContactPerson(first_, QStringLiteral("Andere"), QStringLiteral("1"));
  TDATA& d = data();
  EXPECT_TRUE(d.ResetApPrior(first_, self, u'1', u'2'));
  EXPECT_EQ(rowsOf(QStringLiteral("select PRIOR from AP where AP_ID = %1").arg(other)),
            QStringList{QStringLiteral("2")});

  d.SetApReference();
  EXPECT_EQ(rowsOf(QStringLiteral("select distinct APFIRMA || PRIOR from AP")), QStringList{QStringLiteral("REFN")});

  execAsOtherUser(QStringLiteral("update AP set PRIOR = '1' where AP_ID = %1").arg(self));
  d.DoSQL_AP(first_, QString());
  d.ClearApReference();
  EXPECT_EQ(rowsOf(QStringLiteral("select AP_ID, coalesce(APFIRMA, ''), PRIOR from AP")),
            QStringList{QStringLiteral("%1||N").arg(other)});

  d.Del_AP(first_);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AP")), 0);
}

// --- Addresses, users, campaigns. ---

// The card moves by key, so ADRESSE holds the current address alone: another
// address is locked all the same, and one that does not exist is a failure.
TEST_F(Operations, MarketingLockSetsBothColumnsOfTheAddressNamed) {
  const QString lockOf = QStringLiteral("select SPERRE_AUTHORITY, SPERRE from ADRESSE where ADRESS_ID = %1");
  ASSERT_TRUE(data().GotoAdresse(first_));
  EXPECT_TRUE(data().SetAdressLock(first_, 1));
  EXPECT_EQ(rowsOf(lockOf.arg(first_)), QStringList{QStringLiteral("1|0")});
  EXPECT_TRUE(data().SetAdressLock(first_, 0));
  EXPECT_EQ(rowsOf(lockOf.arg(first_)), QStringList{QStringLiteral("0|1")});

  EXPECT_TRUE(data().SetAdressLock(second_, 1));
  EXPECT_EQ(rowsOf(lockOf.arg(second_)), QStringList{QStringLiteral("1|0")});
  EXPECT_EQ(data().CurrentAdressId(), first_) << "the card stays where it is";
  EXPECT_EQ(rowsOf(lockOf.arg(first_)), QStringList{QStringLiteral("0|1")});

  EXPECT_FALSE(data().SetAdressLock(9999, 1));
}

TEST_F(Operations, HandingAddressesOverIsAllOrNothingAndTheUserIsTold) {
  TDATA& d = data();
  {
    ScriptedMessages messages;
    EXPECT_TRUE(d.ChangeAdressesOwner(4242, 7));  // a user without addresses: nothing to tell
  }
  // Another user is editing the second address: the hand-over must not
  // change the first one alone.
  db::ConnectionParams params;
  params.database = tenantFile();
  db::Connection other(params);
  other.connect();
  db::Transaction otherWork(other);
  db::Statement(otherWork, QStringLiteral("update ADRESSE set ORT = 'x' where ADRESS_ID = %1").arg(second_)).execute();
  {
    ScriptedMessages messages;
    messages.expect(ui::mrOk, QStringLiteral("Es wurde keine Adresse geändert."));
    EXPECT_FALSE(d.ChangeAdressesOwner(currentUser(), 7));
    EXPECT_EQ(messages.shown().at(0).kind, ui::MessageKind::Error);
  }
  otherWork.rollback();
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = 7")), 0);

  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Alle Adressen wurden dem neuen Benutzer übergeben."));
  EXPECT_TRUE(d.ChangeAdressesOwner(currentUser(), 7));
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = 7")), 2);
  EXPECT_TRUE(d.ADRESSE->Active());
  EXPECT_TRUE(d.ADRESSE->sql().startsWith(QStringLiteral("select NUMMER, ADRESS_ID")));
}

TEST_F(Operations, PhoneCampaignOpensReleasesAndCloses) {
  execAsOtherUser(QStringLiteral("update ADRESSE set TELEFONAKTION = 5"));
  execAsOtherUser(QStringLiteral("update ADRESSE set SERVICENUMMER = 99 where ADRESS_ID = %1").arg(second_));
  TDATA& d = data();
  d.OpenTelefonaktion(5, true);
  EXPECT_EQ(TDATA::TelefonaktionId(), 5);
  EXPECT_EQ(d.SQL_AKTION_ADRESSE->CountAll(), 1);
  d.OpenTelefonaktion(5, false);
  EXPECT_EQ(d.SQL_AKTION_ADRESSE->CountAll(), 2);
  EXPECT_EQ(d.SQL_AKTION_ADRESSE->fieldByName(QStringLiteral("NameBez")).asString(), QStringLiteral("Erste "));

  d.ReleaseFromTelefonaktion(first_, second_);
  EXPECT_EQ(d.SQL_AKTION_ADRESSE->CountAll(), 1);
  EXPECT_EQ(d.SQL_AKTION_ADRESSE->fieldByName(QStringLiteral("ADRESS_ID")).value().toInt(), second_);
  EXPECT_EQ(intOf(QStringLiteral("select TELEFONAKTION from ADRESSE where ADRESS_ID = %1").arg(first_)), -1);

  bool boxReset = false;
  d.hooks.resetCampaignBox = [&] { boxReset = true; };
  d.CloseTelefonaktion();
  EXPECT_EQ(TDATA::TelefonaktionId(), -1);
  EXPECT_FALSE(d.SQL_AKTION_ADRESSE->Active());
  EXPECT_TRUE(boxReset);
}

TEST_F(Operations, DeletionsOfIndexOrdersAndBirthdaysHitOnlyTheirRows) {
  const int ap = newContactPerson(first_, QStringLiteral("P"));
  for (const QString& row : {QStringLiteral("2, %1, -1").arg(first_), QStringLiteral("4, %1, -1").arg(second_),
                             QStringLiteral("3, %1, %2").arg(ap).arg(first_)})
    execAsOtherUser(
        QStringLiteral("insert into OBJLINKZ (OBJZID, LINK1_ID, LINK2_ID, WERT) values (%1, '1')").arg(row));
  for (int kontakt : {1, 1, 2})
    execAsOtherUser(
        QStringLiteral("insert into ORDERS (ORDER_ID, KONTAKT_ID) values (gen_id(ORDERS_GEN, 1), %1)").arg(kontakt));
  for (int art : {6, 6, 1})
    execAsOtherUser(
        QStringLiteral("insert into TERMIN (ADRESS_IDV, ART, AP) values (%1, %2, %3)").arg(first_).arg(art).arg(ap));
  TDATA& d = data();

  d.DeleteObjLinks(first_);
  EXPECT_EQ(phoneIndex(), QStringList{QStringLiteral("4|%1|-1|1").arg(second_)});
  d.DeleteOrdersOfKontakt(1);
  EXPECT_EQ(rowsOf(QStringLiteral("select KONTAKT_ID from ORDERS")), QStringList{QStringLiteral("2")});
  d.DeleteBirthdayEngagings(first_, ap + 1);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN")), 3);
  d.DeleteBirthdayEngagings(first_, -1);
  EXPECT_EQ(rowsOf(QStringLiteral("select ART from TERMIN")), QStringList{QStringLiteral("1")});
}

TEST_F(Operations, RenamingAnAddressTypeRenamesItsUses) {
  execAsOtherUser(QStringLiteral("update ADRESSE set ADRART = 'Kunde'"));
  EXPECT_TRUE(data().RenameAdrArt(QStringLiteral("Kunde"), QStringLiteral("Stammkunde")));
  EXPECT_EQ(rowsOf(QStringLiteral("select distinct ADRART from ADRESSE")), QStringList{QStringLiteral("Stammkunde")});
}

// --- Print preparation. ---

TEST_F(Operations, PrintDatasetsHoldTheAddressItsPersonsContactsAndAppointments) {
  const int ap = newContactPerson(first_, QStringLiteral("Paula"));
  execAsOtherUser(QStringLiteral("insert into BRANCHE (BRANCHE_ID, BRANCHE) values (3, 'Handel')"));
  execAsOtherUser(QStringLiteral("update ADRESSE set BRANCHE = 3, PLZ = '10115', ORT = 'Berlin'"));
  for (const char* stamp : {"2024-01-01 10:00:00", "2024-02-01 10:00:00"})
    execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID, GESPROCHENMIT, TELEFONKONTAKTER, ICHISTORY, "
                                   "KONTAKTART) values (%1, '%2', %3, '%4', '%4')")
                        .arg(first_)
                        .arg(ap)
                        .arg(currentUser())
                        .arg(QLatin1String(stamp)));
  execAsOtherUser(
      QStringLiteral("insert into TERMIN (TERMIN_UD, ADRESS_IDV, AP) values (50, %1, %2)").arg(first_).arg(ap));
  TDATA& d = data();

  d.PreparePrintAdresse(first_);
  EXPECT_EQ(d.PRN_SQL_ADRESSE->fieldByName(QStringLiteral("PLZUNDORT")).asString(), QStringLiteral("10115 Berlin"));
  EXPECT_EQ(d.PRN_SQL_ADRESSE->fieldByName(QStringLiteral("BranchenText")).asString(), QStringLiteral("Handel"));
  EXPECT_EQ(d.PRN_SQL_AP->fieldByName(QStringLiteral("ApVorUndNachname")).asString(), QStringLiteral("Paula Muster"));
  EXPECT_TRUE(d.PRN_SQL_INFO->Active());

  d.PreparePrintKontakte(first_, -1);
  d.PRN_SQL_KONTAKT->FetchAll();
  ASSERT_EQ(d.PRN_SQL_KONTAKT->RecordCount(), 2);
  d.PRN_SQL_KONTAKT->First();
  EXPECT_TRUE(
      d.PRN_SQL_KONTAKT->fieldByName(QStringLiteral("KONTAKTART")).asString().startsWith(QStringLiteral("2024-02")));
  EXPECT_EQ(d.PRN_SQL_KONTAKT->fieldByName(QStringLiteral("ApName")).asString(), QStringLiteral("Paula Muster"));

  d.PreparePrintEngaging(50);
  EXPECT_EQ(d.PRN_SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt(), ap);

  d.hooks.appointmentListWhere = [&] { return QStringLiteral("WHERE T.ADRESS_IDV = A.ADRESS_ID"); };
  d.PreparePrintEngagingList();
  d.PRN_SQL_ENGAGING->FetchAll();
  EXPECT_EQ(d.PRN_SQL_ENGAGING->RecordCount(), 1);

  execAsOtherUser(QStringLiteral("update BRANCHE set BRANCHE = 'Großhandel'"));
  d.PreparePrintAdressList({QStringLiteral("select * from ADRESSE"), QStringLiteral("where BRANCHE = 3")});
  EXPECT_EQ(d.PRN_SQL_ADRESSE->fieldByName(QStringLiteral("BranchenText")).asString(), QStringLiteral("Großhandel"));
  d.ClosePrintData();
  EXPECT_FALSE(d.PRN_SQL_ADRESSE->Active());
  EXPECT_FALSE(d.MemoryTableTempActive);
}

}  // namespace
}  // namespace velmora::database
