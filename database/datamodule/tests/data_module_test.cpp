#include "core/startup/application_tag.h"
#include "database/datamodule/phone_index.h"
#include "database/datamodule/script_events.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/session/concurrent_change.h"
#include "platform/db/database_error.h"
#include "platform/registry/registry.h"
#include "platform/ui/termination.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"

#include <stdexcept>

namespace velmora::database {
namespace {

using testing::DataModuleFixture;
using testing::programLog;
using ui::testing::ScriptedMessages;

class RecordedScriptEvents : public DataScriptEvents {
 public:
  explicit RecordedScriptEvents(QStringList& fired) : fired_(fired) {}
  void fire(const QString& objectName, const QString& eventName) override { fired_ << objectName + u'.' + eventName; }

 private:
  QStringList& fired_;
};

// --- New addresses: defaults and customer numbers. ---

struct NumberingCase {
  const char* name;
  const char* customerStart;  // STR2 of the range row; nullptr: no row
  int offset;                 // NUMMER = ADRESS_ID + offset; -1: no number
};

class NewAddressNumbering : public DataModuleFixture, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(NewAddressNumbering, NewAddressGetsItsDefaultsKeyFromTheGeneratorAndTheCustomerNumber) {
  const NumberingCase& c = GetParam();
  if (c.customerStart) setNumberRanges(QString::fromLatin1(c.customerStart), QStringLiteral("-1"));
  subSystem().InternalOptions().StdAdressTyp = 2;
  dataset::Dataset& a = *data().ADRESSE;

  a.Insert();
  a.fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("Neu GmbH"));
  a.Post();

  const int id = a.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
  EXPECT_EQ(id, intOf(QStringLiteral("select gen_id(ADRESSE_GEN, 0) from RDB$DATABASE")));
  const QString expectedNumber = c.offset < 0 ? QString() : QString::number(id + c.offset);
  EXPECT_EQ(rowsOf(QStringLiteral("select NUMMER, SERVICENUMMER, TELEFONAKTION, SPERRE_AUTHORITY, SPERRE, BRANCHE, "
                                  "TYP, FORECAST, DATUM from ADRESSE where ADRESS_ID = %1")
                       .arg(id)),
            QStringList{QStringLiteral("%1|%2|-1|2|1|-1|2|0|%3")
                            .arg(expectedNumber)
                            .arg(currentUser())
                            .arg(QDate::currentDate().toString(Qt::ISODate))});
  if (QByteArray(c.name) == "NotANumber") {
    EXPECT_TRUE(programLog().contains(QStringLiteral("Automatische vergabe der Kundennummer gescheitert")));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, NewAddressNumbering,
                         ::testing::Values(NumberingCase{"Start10000", "10000", 10000},
                                           NumberingCase{"StartZero", "0", 0}, NumberingCase{"Off", "-1", -1},
                                           NumberingCase{"NoRow", nullptr, -1},
                                           NumberingCase{"NotANumber", "zehn", -1}),
                         velmora::testing::caseName);

TEST_F(DataModuleFixture, NewOrderNumberIsItsKeyPlusTheOrderStartAndTheTotalIsRounded) {
  setNumberRanges(QStringLiteral("-1"), QStringLiteral("100"));
  dataset::Dataset& orders = *data().ORDERS;
  orders.Insert();
  const int id = orders.fieldByName(QStringLiteral("ORDER_ID")).value().toInt();
  EXPECT_EQ(orders.fieldByName(QStringLiteral("ORDERNO")).value().toInt(), id + 100);
  orders.fieldByName(QStringLiteral("MENGE")).setValue(QStringLiteral("3"));
  orders.fieldByName(QStringLiteral("PREISEINHEIT")).setValue(QStringLiteral("1.3333"));
  orders.Post();
  EXPECT_DOUBLE_EQ(orders.fieldByName(QStringLiteral("GesamtBetrag")).asDouble(), 3.9999);
  EXPECT_EQ(intOf(QStringLiteral("select ORDERNO from ORDERS where ORDER_ID = %1").arg(id)), id + 100);
}

// --- Post, edit, cancel, delete and the phone index. ---

TEST_F(DataModuleFixture, AddressSavesKeepThePhoneIndexInStepAndCancelAndDeleteWork) {
  const int id = newAddress(QStringLiteral("Tel AG"), QStringLiteral("+49 (30) 123-45"), QStringLiteral("0171 555"));
  EXPECT_EQ(phoneIndex(),
            (QStringList{QStringLiteral("2|%1|-1|493012345").arg(id), QStringLiteral("4|%1|-1|0171555").arg(id)}));

  dataset::Dataset& a = *data().ADRESSE;
  a.Edit();
  a.fieldByName(QStringLiteral("HANDY")).clear();
  a.Post();
  EXPECT_EQ(phoneIndex(), QStringList{QStringLiteral("2|%1|-1|493012345").arg(id)});

  a.Insert();
  a.fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("Verworfen"));
  a.Cancel();
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from ADRESSE")), 1);

  ASSERT_TRUE(data().GotoAdresse(id));
  a.Delete();
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from ADRESSE")), 0);
}

TEST_F(DataModuleFixture, WithoutCtiTheIndexIsNotTouched) {
  subSystem().InternalOptions().UseCTI = false;
  newAddress(QStringLiteral("Ohne CTI"), QStringLiteral("030 1"), QStringLiteral("0171 2"));
  EXPECT_TRUE(phoneIndex().isEmpty());
}

TEST_F(DataModuleFixture, IndexWrittenInACallersTransactionStandsOrFallsWithIt) {
  db::Transaction unit(session().IBODatabase);
  writeAddressPhoneIndex(unit, 7, QStringLiteral("030 1"), QStringLiteral("0171 2"));
  EXPECT_TRUE(phoneIndex().isEmpty());
  unit.rollback();
  EXPECT_TRUE(phoneIndex().isEmpty());

  writeAddressPhoneIndex(unit, 7, QStringLiteral("030 1"), QStringLiteral("0171 2"));
  unit.commit();
  EXPECT_EQ(phoneIndex(), (QStringList{QStringLiteral("2|7|-1|0301"), QStringLiteral("4|7|-1|01712")}));

  // The same entries again: the phone changes in place, a mobile without
  // digits goes, and a contact person marked "REF" is left out.
  writeAddressPhoneIndex(unit, 7, QStringLiteral("030 9"), QStringLiteral("-"));
  writeContactPersonPhoneIndex(unit, 8, 7, QStringLiteral("REF"), QStringLiteral("1"), QStringLiteral("2"));
  unit.commit();
  EXPECT_EQ(phoneIndex(), QStringList{QStringLiteral("2|7|-1|0309")});
}

TEST_F(DataModuleFixture, SuspendedAddressIndexLeavesIndexAndOptionAloneForItsScope) {
  int id = 0;
  {
    TDATA::AddressPhoneIndexSuspension suspended(data());
    id = newAddress(QStringLiteral("Ausgesetzt"), QStringLiteral("030 1"));
    EXPECT_TRUE(subSystem().InternalOptions().UseCTI);
    EXPECT_TRUE(phoneIndex().isEmpty());

    dataset::Dataset& ap = *data().AP;
    ap.Insert();
    ap.fieldByName(QStringLiteral("ADRESS_ID")).setValue(id);
    ap.fieldByName(QStringLiteral("DURCHWAHL")).setValue(QStringLiteral("55"));
    ap.Post();
    const int person = ap.fieldByName(QStringLiteral("AP_ID")).value().toInt();
    EXPECT_EQ(phoneIndex(), QStringList{QStringLiteral("3|%1|%2|55").arg(person).arg(id)});
  }
  dataset::Dataset& a = *data().ADRESSE;
  ASSERT_TRUE(data().GotoAdresse(id));
  a.Edit();
  a.Post();
  EXPECT_TRUE(phoneIndex().contains(QStringLiteral("2|%1|-1|0301").arg(id)));
}

TEST_F(DataModuleFixture, ContactPersonSavesWriteTheirIndexUnlessTheyStandForTheAddress) {
  const int adress = newAddress(QStringLiteral("Firma"));
  dataset::Dataset& ap = *data().AP;
  auto post = [&](const QString& apFirma) {
    ap.Insert();
    ap.fieldByName(QStringLiteral("ADRESS_ID")).setValue(adress);
    ap.fieldByName(QStringLiteral("APFIRMA")).setValue(apFirma);
    ap.fieldByName(QStringLiteral("DURCHWAHL")).setValue(QStringLiteral("030-77"));
    ap.fieldByName(QStringLiteral("APHANDY")).setValue(QStringLiteral("0160/1"));
    ap.Post();
    return ap.fieldByName(QStringLiteral("AP_ID")).value().toInt();
  };
  const int person = post(QString());
  post(QStringLiteral("REF"));
  EXPECT_EQ(phoneIndex(), (QStringList{QStringLiteral("3|%1|%2|03077").arg(person).arg(adress),
                                       QStringLiteral("5|%1|%2|01601").arg(person).arg(adress)}));
  EXPECT_EQ(ap.fieldByName(QStringLiteral("APINFONAME1")).asString(), QStringLiteral(" "));
}

TEST_F(DataModuleFixture, IndexFailureAfterASuccessfulPostIsLoggedAndTheSaveStands) {
  const int id = newAddress(QStringLiteral("Gesperrt"), QStringLiteral("111"));
  // Another user holds the index row, so rewriting it meets a lock conflict.
  db::ConnectionParams params;
  params.database = tenantFile();
  db::Connection other(params);
  other.connect();
  db::Transaction otherWork(other);
  db::Statement(otherWork, QStringLiteral("update OBJLINKZ set WERT = '9' where LINK1_ID = %1").arg(id)).execute();

  dataset::Dataset& a = *data().ADRESSE;
  a.Edit();
  a.fieldByName(QStringLiteral("TELEFON")).setValue(QStringLiteral("222"));
  EXPECT_NO_THROW(a.Post());
  otherWork.rollback();

  EXPECT_EQ(a.State(), dataset::DatasetState::dsBrowse);
  EXPECT_EQ(rowsOf(QStringLiteral("select TELEFON from ADRESSE where ADRESS_ID = %1").arg(id)),
            QStringList{QStringLiteral("222")});
  EXPECT_TRUE(programLog().contains(QStringLiteral("COMPONENT=TDATA.ADRESSEAfterPost")));
  EXPECT_TRUE(programLog().contains(QStringLiteral("Telefonnummern-Index konnte nicht aktualisiert werden")));
}

// --- Concurrent changes. ---

TEST_F(DataModuleFixture, LockOverAnotherUsersChangeEndsInTheSharedMessageAndFreshData) {
  const int id = newAddress(QStringLiteral("Alt"));
  execAsOtherUser(QStringLiteral("update ADRESSE set FIRMA = 'Vom Kollegen' where ADRESS_ID = %1").arg(id));

  ScriptedMessages messages;
  messages.expect(ui::mrOk, concurrentChangeMessage());
  EXPECT_FALSE(data().SetAdressLock(id, 1));

  EXPECT_EQ(data().CurrentAdressId(), id);
  EXPECT_EQ(data().ADRESSE->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Vom Kollegen"));
  EXPECT_EQ(rowsOf(QStringLiteral("select SPERRE_AUTHORITY from ADRESSE where ADRESS_ID = %1").arg(id)),
            QStringList{QStringLiteral("2")});
}

// --- Calculated fields. ---

TEST_F(DataModuleFixture, CalculatedFieldsShowTheirTexts) {
  const int id = newAddress(QStringLiteral("Firma"));
  dataset::Dataset& a = *data().ADRESSE;
  struct Case {
    int sperre;
    QString text;
  };
  for (const Case& c : {Case{0, QStringLiteral("Adressprofil für Adresslisten gesperrt.")}, Case{1, QString()}}) {
    a.Edit();
    a.fieldByName(QStringLiteral("SPERRE")).setValue(c.sperre);
    a.fieldByName(QStringLiteral("FIRMA2")).setValue(QStringLiteral("Zwei"));
    a.Post();
    EXPECT_EQ(a.fieldByName(QStringLiteral("TxtSperre")).asString(), c.text) << c.sperre;
    EXPECT_EQ(a.fieldByName(QStringLiteral("InfoAdrBezeichnung")).asString(), QStringLiteral("Firma Zwei"));
  }

  execAsOtherUser(QStringLiteral("insert into BANK (ADRESS_ID, LASTSCHRIFT, KREDITART) values (%1, 0, 0)").arg(id));
  execAsOtherUser(QStringLiteral("insert into BANK (ADRESS_ID, LASTSCHRIFT, KREDITART) values (%1, 1, 1)").arg(id));
  data().DoSql_Bank(id);
  dataset::Dataset& bank = *data().BANK;
  QStringList shown;
  for (bank.First(); !bank.Eof(); bank.Next())
    shown << bank.fieldByName(QStringLiteral("TxtLastschrift")).asString() + u'/' +
                 bank.fieldByName(QStringLiteral("TxtKreditArt")).asString();
  shown.sort();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Ja/Bank"), QStringLiteral("Nein/Kreditkarte")}));
}

// --- Script events. ---

TEST_F(DataModuleFixture, BrowsingFiresTheAddressEventButInsertingDoesNot) {
  newAddress(QStringLiteral("Eins"));
  newAddress(QStringLiteral("Zwei"));
  QStringList fired;
  data().setScriptEvents(std::make_unique<RecordedScriptEvents>(fired));
  data().ResetAdresseSQL();
  fired.clear();

  data().ADRESSE->Next();
  EXPECT_EQ(fired, (QStringList{QStringLiteral("DATABASE.OnAdressBrowse"), QStringLiteral("Desktop.OnAdressBrowse")}));
  fired.clear();
  data().ADRESSE->Insert();
  EXPECT_TRUE(fired.isEmpty());
  data().ADRESSE->Cancel();
}

// The start-up event reaches the events handed in; a step of the creation
// that fails is thrown, and nothing points at the module that was not made.
TEST_F(DataModuleFixture, CreationFiresTheInitEventOrFailsWhole) {
  QStringList fired;
  {
    TDATA made(session(), subSystem(), nullptr, std::make_unique<RecordedScriptEvents>(fired));
    EXPECT_EQ(fired.value(0), QStringLiteral("DATABASE.OnDatabaseInit"));
    EXPECT_EQ(DATA(), &made);
    EXPECT_TRUE(session().hooks.locateAddress);
  }
  class FailingInit : public DataScriptEvents {
   public:
    void fire(const QString&, const QString& eventName) override {
      if (eventName == QLatin1String("OnDatabaseInit")) throw std::runtime_error("Skriptfehler");
    }
  };
  EXPECT_THROW(TDATA(session(), subSystem(), nullptr, std::make_unique<FailingInit>()), std::runtime_error);
  EXPECT_EQ(DATA(), nullptr);
  EXPECT_FALSE(session().hooks.activateDataDatasets);
  EXPECT_FALSE(session().hooks.currentAddressId);
  EXPECT_FALSE(session().hooks.locateAddress);
  EXPECT_TRUE(programLog().contains(QStringLiteral("Skriptfehler"))) << "the failure is logged where it happened";
}

// --- Activation. ---

TEST_F(DataModuleFixture, OpeningFetchesOnDemandAndMovingByKeyReadsOneRow) {
  execAsOtherUser(
      QStringLiteral("execute block as declare i integer = 0; begin while (i < 3000) do begin "
                     "insert into ADRESSE (FIRMA) values ('A' || :i); i = i + 1; end end"));
  const int last = intOf(QStringLiteral("select max(ADRESS_ID) from ADRESSE"));
  data().ResetAdresseSQL();
  EXPECT_FALSE(data().ADRESSE->AllFetched());
  EXPECT_LT(data().ADRESSE->RecordCount(), 3000);

  ASSERT_TRUE(data().GotoAdresse(last));
  EXPECT_EQ(data().CurrentAdressId(), last);
  EXPECT_EQ(data().ADRESSE->RecordCount(), 1);
  EXPECT_FALSE(data().GotoAdresse(last + 1));
}

TEST_F(DataModuleFixture, FailedActivationClosesTheAddressDataAndEndsTheProgram) {
  data();
  ui::resetTerminationForTesting();
  data().ActivateDatasets(false);
  data().ADRESSE->setSql(QStringLiteral("select * from KEINE_ADRESSEN"));
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Verbindungsfehler: "));
  messages.expect(ui::mrCancel, QStringLiteral("kann nicht verwendet werden"));
  data().ActivateDatasets(true);

  EXPECT_TRUE(data().ActivationFailed());
  for (dataset::Dataset* set : {data().TERMIN, data().BANK, data().AP, data().KONTAKT, data().VEIGENSCHAFT,
                                data().ORDERS, data().BRANCHE, data().EIGENSCHAFT})
    EXPECT_FALSE(set->Active()) << set->objectName().toStdString();
  EXPECT_TRUE(data().DB_ADRART->Active());
  EXPECT_EQ(core::applicationTag().value(), 15);
  registry::Registry reg;
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\korrand\\velm1\\SubSystem"), false));
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("ClientNo")), -1);
  EXPECT_EQ(reg.ReadString(QStringLiteral("Client")), QStringLiteral("REDAZA"));
  ui::resetTerminationForTesting();
}

}  // namespace
}  // namespace velmora::database
