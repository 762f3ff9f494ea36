#include "database/storedproc/stored_procedures.h"

#include "core/log/log_file.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velmora::database {
namespace {

QString consoleLog() {
  return QString::fromUtf8(velmora::testing::readFile(core::logFilePath(QStringLiteral("C:\\velmora.log"))));
}

class StoredProcedures : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = tenant.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    work = std::make_unique<db::Transaction>(connection, options);
    module = std::make_unique<Tdb_STOREDPROC>(*work);
  }

  db::Value exec(const char* sql) const { return tenant.exec(QString::fromUtf8(sql)); }
  db::Value scalar(const char* sql) const { return tenant.scalar(QString::fromUtf8(sql)); }

  database::testing::TempTenant tenant;
  db::Connection connection;
  std::unique_ptr<db::Transaction> work;
  std::unique_ptr<Tdb_STOREDPROC> module;
};

TEST_F(StoredProcedures, IdGettersGiveTheNewestKeyTheDatabaseHandedOut) {
  struct Case {
    const char* insert;
    int (Tdb_STOREDPROC::*getter)();
  } cases[] = {
      {"INSERT INTO ADRESSE DEFAULT VALUES RETURNING ADRESS_ID", &Tdb_STOREDPROC::sp_GetAdressID},
      {"INSERT INTO COMPLIANT DEFAULT VALUES RETURNING COMPLIANT_ID", &Tdb_STOREDPROC::sp_GetCompliantID},
      {"INSERT INTO EIGENSCHAFT DEFAULT VALUES RETURNING EIGENSCHAFT_ID", &Tdb_STOREDPROC::sp_GetEigenschaftID},
      {"INSERT INTO KONTAKT DEFAULT VALUES RETURNING KONTAKT_ID", &Tdb_STOREDPROC::sp_GetKontaktID},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((module.get()->*c.getter)(), 0) << c.insert;
    exec(c.insert);
    const int newest = exec(c.insert).toInt();
    EXPECT_GT(newest, 1) << c.insert;
    EXPECT_EQ((module.get()->*c.getter)(), newest) << c.insert;
  }
}

// Every wrapper that catches: a lost connection gives its failure value and
// exactly one log line with its name.
TEST_F(StoredProcedures, ALostConnectionLogsTheWrappersFailureOnceAndGivesMinusOne) {
  constexpr int kNoResult = -2;
  Tdb_STOREDPROC& m = *module;
  QString name1 = QStringLiteral("unverändert");
  QString name2 = name1;
  int number = 7;
  struct Case {
    const char* line;
    std::function<int()> call;
  } cases[] = {
      {"sp_GetAdressID execution failed.", [&] { return m.sp_GetAdressID(); }},
      {"sp_GetCompliantID execution failed.", [&] { return m.sp_GetCompliantID(); }},
      {"sp_GetEigenschaftID execution failed.", [&] { return m.sp_GetEigenschaftID(); }},
      {"sp_GetKontaktID execution failed.", [&] { return m.sp_GetKontaktID(); }},
      {"sp_velmdoc_create execution failed.",
       [&] { return m.sp_velmdoc_create(1, 2, "a.doc", "A", "x", QString(), 0); }},
      {"sp_UpdateAdrArt execution failed.", [&] { return m.sp_UpdateAdrArt("Neu", "Alt"), kNoResult; }},
      {"sp_DeleteCompliant execution failed.", [&] { return m.sp_DeleteCompliant(1), kNoResult; }},
      {"sp_DELETEEIGENSCHAFT execution failed.", [&] { return m.sp_DELETEEIGENSCHAFT(1), kNoResult; }},
      {"sp_CreateTemplate execution failed.",
       [&] { return m.sp_CreateTemplate("B", "", "", 0, "{\\rtf1}", "", "", "", "", ""), kNoResult; }},
      {"sp_GetAdressName execution failed.", [&] { return m.sp_GetAdressName(1, name1, name2, number), kNoResult; }},
      {"sp_GetAPName execution failed.", [&] { return m.sp_GetAPName(1, name1, name2, number), kNoResult; }},
      {"sp_velmdoc_update execution failed.",
       [&] { return m.sp_velmdoc_update(1, 1, 2, "a.doc", "A", "x", QString(), 0), kNoResult; }},
      {"sp_velmdoc_delete execution failed.", [&] { return m.sp_velmdoc_delete(1), kNoResult; }},
      {"sp_velmdoc_deleteall execution failed.", [&] { return m.sp_velmdoc_deleteall(1), kNoResult; }},
      {"CreateTermin execution failed.",
       [&] { return m.CreateTermin(1, -1, 1, {}, {}, "Termin", 0, 0, {}, {}), kNoResult; }},
  };
  for (const Case& c : cases) {
    const QString line = QString::fromUtf8(c.line);
    const qsizetype before = consoleLog().count(line);
    db::FaultInjector::failCall(1, {db::isc::networkError});
    const int result = c.call();
    db::FaultInjector::disarm();
    if (result != kNoResult) {
      EXPECT_EQ(result, -1) << c.line;
    }
    EXPECT_EQ(consoleLog().count(line), before + 1) << c.line;
  }
  EXPECT_EQ(name1, QStringLiteral("unverändert")) << "outputs stay untouched on failure";
  EXPECT_EQ(name2, QStringLiteral("unverändert"));
  EXPECT_EQ(number, 7);
}

TEST_F(StoredProcedures, FailuresThatReachTheCaller) {
  db::FaultInjector::failCall(1, {db::isc::networkError});
  EXPECT_EQ(module->sp_GetApInfoExt(1, "1"), nullptr);
  EXPECT_TRUE(consoleLog().contains("EXCEPTION:AUTOHANDLE:COMPONENT=sp_GetApInfoExt:ERROR="));

  for (const char* wrapper : {"CopyFieldValues", "ExistsFieldValues"}) {
    db::FaultInjector::failCall(1, {db::isc::networkError});
    const bool copy = QByteArray(wrapper) == "CopyFieldValues";
    EXPECT_THROW(copy ? (void)module->CopyFieldValues(1, 2, "G") : (void)module->ExistsFieldValues(1, "G"),
                 db::DatabaseError)
        << wrapper;
    EXPECT_TRUE(consoleLog().contains(QString::fromUtf8(wrapper) + " execution failed.")) << wrapper;
  }

  const QString logBefore = consoleLog();
  db::FaultInjector::failCall(1, {db::isc::networkError});
  EXPECT_THROW(module->sp_CreateContact(1, 1, -1, {}, {}, 0, "", "", "", ""), db::DatabaseError);
  EXPECT_EQ(consoleLog(), logBefore) << "sp_CreateContact leaves the report to its caller";
  db::FaultInjector::disarm();
}

TEST_F(StoredProcedures, RenamingAnAddressTypeChangesAddressesAndContactPersons) {
  exec("INSERT INTO ADRESSE (ADRESS_ID, ADRART) VALUES (1, 'Kunde')");
  exec("INSERT INTO ADRESSE (ADRESS_ID, ADRART) VALUES (2, 'Lieferant')");
  exec("INSERT INTO AP (AP_ID, ADRESS_ID, APADRART) VALUES (1, 1, 'Kunde')");
  module->sp_UpdateAdrArt("Stammkunde", "Kunde");
  EXPECT_EQ(scalar("SELECT ADRART FROM ADRESSE WHERE ADRESS_ID = 1").toString(), "Stammkunde");
  EXPECT_EQ(scalar("SELECT ADRART FROM ADRESSE WHERE ADRESS_ID = 2").toString(), "Lieferant");
  EXPECT_EQ(scalar("SELECT APADRART FROM AP WHERE AP_ID = 1").toString(), "Stammkunde");
}

TEST_F(StoredProcedures, DeletingARecordTakesItsDependantsAndNothingElse) {
  exec("INSERT INTO COMPLIANT (COMPLIANT_ID) VALUES (1)");
  exec("INSERT INTO COMPLIANT (COMPLIANT_ID) VALUES (2)");
  exec("INSERT INTO OBJLINKZ (OBJ_ID, OBJZID, LINK1_ID) VALUES (1, 1, 1)");
  exec("INSERT INTO OBJLINKZ (OBJ_ID, OBJZID, LINK1_ID) VALUES (2, 1, 2)");
  exec("INSERT INTO OBJLINKZ (OBJ_ID, OBJZID, LINK1_ID) VALUES (3, 2, 1)");  // a phone number, no reason
  module->sp_DeleteCompliant(1);
  EXPECT_EQ(scalar("SELECT LIST(COMPLIANT_ID) FROM COMPLIANT").toString(), "2");
  EXPECT_EQ(scalar("SELECT LIST(OBJ_ID) FROM (SELECT OBJ_ID FROM OBJLINKZ ORDER BY OBJ_ID)").toString(), "2,3");

  exec("INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID) VALUES (5)");
  exec("INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID) VALUES (6)");
  exec("INSERT INTO EVALUE (EVALUE_ID, EIGENSCHAFT_ID) VALUES (1, 5)");
  exec("INSERT INTO FIELDVALS (FIELD_ID, EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (1, 5, 1, 'x')");
  exec("INSERT INTO FIELDVALS (FIELD_ID, EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (2, 6, 1, 'y')");
  exec("INSERT INTO VADREIG (VERBINDUNG_ID, ADRESS_ID, EIGENSCHAFT_ID) VALUES (1, 1, 5)");
  module->sp_DELETEEIGENSCHAFT(5);
  EXPECT_EQ(scalar("SELECT LIST(EIGENSCHAFT_ID) FROM EIGENSCHAFT").toString(), "6");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM EVALUE").toInt() + scalar("SELECT COUNT(*) FROM VADREIG").toInt(), 0);
  EXPECT_EQ(scalar("SELECT LIST(FIELD_ID) FROM FIELDVALS").toString(), "2");
}

TEST_F(StoredProcedures, ATemplateStoresEmptyOptionsAsNullAndTheLanguageScheme) {
  module->LanguageScheme = [] { return QStringLiteral("de"); };
  module->sp_CreateTemplate("Brief", "Standardbrief", "brief.dot", 1, "{\\rtf1 Sehr geehrte}", "eins", "", "drei", "",
                            "fünf");
  EXPECT_EQ(scalar("SELECT BEZEICHNUNG || '|' || BESCHREIBUNG || '|' || WORDFILE || '|' || STD || '|' || "
                   "LSCHEME FROM DOCSVORLAGEN")
                .toString(),
            "Brief|Standardbrief|brief.dot|1|de");
  EXPECT_EQ(scalar("SELECT COALESCE(O1, '-') || COALESCE(O2, '-') || COALESCE(O3, '-') || COALESCE(O4, '-') || "
                   "COALESCE(O5, '-') FROM DOCSVORLAGEN")
                .toString(),
            "eins-drei-fünf");
  EXPECT_EQ(scalar("SELECT RTFTEXT FROM DOCSVORLAGEN").toBytes(), QByteArray("{\\rtf1 Sehr geehrte}"));
}

TEST_F(StoredProcedures, NamesOfAnAddressAndOfAContactPerson) {
  exec("INSERT INTO ADRESSE (ADRESS_ID, FIRMA, FIRMA2, TYP) VALUES (3, 'Müller', 'Jörg', 1)");
  exec("INSERT INTO AP (AP_ID, ADRESS_ID, VORNAME, NACHNAME, GESCHLECHT) VALUES (4, 3, 'Eva', 'Weiß', 1)");
  QString name1, name2;
  int number = -1;
  module->sp_GetAdressName(3, name1, name2, number);
  EXPECT_EQ(name1 + '|' + name2 + '|' + QString::number(number), "Müller|Jörg|1");
  module->sp_GetAPName(4, name1, name2, number);
  EXPECT_EQ(name1 + '|' + name2 + '|' + QString::number(number), "Eva|Weiß|1");
}

TEST_F(StoredProcedures, StoredDocumentsAreCreatedUpdatedAndDeleted) {
  const QByteArray content("\x00\x01\xff binary", 10);
  const int first = module->sp_velmdoc_create(7, 3, "/tmp/a.doc", "Angebot", content, QString(), 1);
  const int second = module->sp_velmdoc_create(7, 3, "/tmp/b.doc", "Rechnung", "b", QString(), 0);
  const int layout = module->sp_velmdoc_create(-1, 0, "layout.dsk", "Layout", "l", QString(), 0);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first);
  EXPECT_EQ(scalar("SELECT CONTENT FROM VELMDOCS WHERE DESCR = 'Angebot'").toBytes(), content);
  EXPECT_EQ(scalar("SELECT DOCID FROM VELMDOCS WHERE DESCR = 'Angebot'").toInt(), first);

  module->sp_velmdoc_update(first, 7, 3, "/tmp/a2.doc", "Angebot 2", "neu", "k", 0);
  EXPECT_EQ(scalar("SELECT FILENAME || DESCR || ENCRYPTCODE FROM VELMDOCS WHERE DOCID = 1").toString(),
            "/tmp/a2.docAngebot 2k");

  module->sp_velmdoc_delete(second);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM VELMDOCS").toInt(), 2);
  module->sp_velmdoc_deleteall(7);
  EXPECT_EQ(scalar("SELECT LIST(DOCID) FROM VELMDOCS").toInt(), layout) << "system documents stay";
}

TEST_F(StoredProcedures, TheFirstContactPersonOfAPriority) {
  exec("INSERT INTO ADRESSE (ADRESS_ID) VALUES (1)");
  EXPECT_EQ(module->sp_GetApInfoExt(1, "1"), nullptr) << "an address without contact persons";

  exec(
      "INSERT INTO AP (AP_ID, ADRESS_ID, PRIOR, VORNAME, NACHNAME, DURCHWAHL, APTELEFAX, APHANDY, POSI, "
      "GEBURTSTAG, USEGEBURTSTAG, GESCHLECHT, APADRART, APSTR, APPLZ, APORT, TITEL, APEMAIL) VALUES "
      "(8, 1, '1', 'Eva', 'Weiß', '12', '13', '0170', 'Leitung', '1970-05-04', 1, 1, 'Kunde', 'Weg 1', "
      "'12345', 'Köln', 'Dr.', 'eva@example.org')");
  exec(
      "INSERT INTO AP (AP_ID, ADRESS_ID, PRIOR, VORNAME, USEGEBURTSTAG, GESCHLECHT) VALUES (9, 1, '1', 'Zweite', 0, "
      "0)");
  EXPECT_EQ(module->sp_GetApInfoExt(1, "2"), nullptr);

  const std::unique_ptr<TPartner> p = module->sp_GetApInfoExt(1, "1");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->adressid, 1);
  EXPECT_EQ(p->apid, "8");
  EXPECT_EQ(QStringList({p->vorname, p->nachname, p->telefon, p->telefax, p->handy, p->position, p->adressart,
                         p->strasse, p->plz, p->ort, p->titel, p->prior, p->email})
                .join('|'),
            "Eva|Weiß|12|13|0170|Leitung|Kunde|Weg 1|12345|Köln|Dr.|1|eva@example.org");
  EXPECT_EQ(p->birthday, QDate(1970, 5, 4));
  EXPECT_FALSE(p->usebirthday) << "USEGEBURTSTAG 1: the birthday is not used";
  EXPECT_FALSE(p->geschlecht);
  EXPECT_EQ(p->geschlechtIx, 1);
}

TEST_F(StoredProcedures, DataFieldValuesOfAGroupAreCountedAndCopied) {
  exec("INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, GRUPPE) VALUES (1, 'Technik')");
  exec("INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, GRUPPE) VALUES (2, 'Vertrieb')");
  exec("INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (1, 10, 'ja')");
  exec("INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (2, 10, 'nein')");
  EXPECT_EQ(module->ExistsFieldValues(10, "Technik"), 1);
  EXPECT_EQ(module->ExistsFieldValues(11, "Technik"), 0);

  EXPECT_TRUE(module->CopyFieldValues(10, 11, "Technik"));
  EXPECT_EQ(module->ExistsFieldValues(11, "Technik"), 1);
  EXPECT_EQ(module->ExistsFieldValues(11, "Vertrieb"), 0);
  EXPECT_EQ(scalar("SELECT FVALUE FROM FIELDVALS WHERE REF_ID = 11").toString(), "ja");

  EXPECT_THROW(module->CopyFieldValues(10, 11, "Technik"), db::DatabaseError) << "the target has the group already";
  EXPECT_EQ(module->ExistsFieldValues(11, "Technik"), 1);
}

TEST_F(StoredProcedures, AnAppointmentIsCreatedByTheCurrentUser) {
  module->CurrentUser = [] { return 5; };
  module->CreateTermin(1, 2, 3, QDate(2024, 3, 1), QTime(9, 30), "Besuch", 1, 1, QDate(2024, 3, 1), QTime(10, 0));
  EXPECT_EQ(scalar("SELECT ADRESS_IDV || '|' || AP || '|' || INHABER || '|' || CREATOR || '|' || BETREFF || '|' || "
                   "DATUM || '|' || UHRZEIT || '|' || ENDTIME || '|' || VISITED || '|' || CREATED FROM TERMIN")
                .toString(),
            "1|2|3|5|Besuch|2024-03-01|09:30:00.0000|10:00:00.0000|1|" + QDate::currentDate().toString(Qt::ISODate));
}

// The mail merge's own transaction is no auto-commit one; the commit must
// reach it, and the session's binding must come back afterwards.
TEST_F(StoredProcedures, MergeProceduresCommitTheTransactionTheyAreBoundTo) {
  db::Connection merge = tenant.connect();
  db::Transaction mergeTransaction(merge);
  module->BindMergeProcedures(&mergeTransaction);
  module->CreateTermin(1, -1, 3, QDate(2024, 3, 1), QTime(9, 30), "Serie", 0, 0, {}, {});
  const int contact = module->sp_CreateContact(1, 3, -1, QDateTime(QDate(2024, 3, 1), QTime(9, 0)),
                                               QDateTime(QDate(2024, 3, 1), QTime(9, 0)), 0, "Brief", "", "", "Text");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM TERMIN").toInt(), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KONTAKT").toInt(), 1);
  EXPECT_EQ(scalar("SELECT KONTAKT_ID FROM KONTAKT").toInt(), contact);

  module->BindMergeProcedures(nullptr);
  mergeTransaction.commit();
  merge.disconnect();
  module->CreateTermin(1, -1, 3, QDate(2024, 3, 2), QTime(9, 30), "Sitzung", 0, 0, {}, {});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM TERMIN").toInt(), 2);
}

TEST_F(StoredProcedures, AContactKeepsItsWholeTextAndThePersonSpokenTo) {
  const QString text = QString(5000, QChar(u'ä'));
  const int id =
      module->sp_CreateContact(4, 2, 9, QDateTime(QDate(2024, 3, 1), QTime(14, 5)),
                               QDateTime(QDate(2024, 2, 28), QTime(8, 0)), 1, "Telefon", "OK", "Nachfrage", text);
  EXPECT_EQ(id, module->sp_GetKontaktID());
  EXPECT_EQ(scalar("SELECT ADRESS_ID || '|' || GESPROCHENMIT || '|' || KONTAKTDATUM || '|' || CREATED || '|' || "
                   "KONTAKTART || '|' || APERREICHT || '|' || TELEFONKONTAKTER FROM KONTAKT")
                .toString(),
            "4|9|2024-03-01|2024-02-28|Telefon|1|2");
  EXPECT_EQ(scalar("SELECT KONTAKTINHALT FROM KONTAKT").toString(), text);
}

TEST_F(StoredProcedures, OrdersWithoutAContactAreDeletedOnClose) {
  EXPECT_NO_THROW(DeleteOrdersWithoutKontakt()) << "nothing to delete";
  exec("INSERT INTO ORDERS (ORDER_ID, KONTAKT_ID) VALUES (1, NULL)");
  exec("INSERT INTO ORDERS (ORDER_ID, KONTAKT_ID) VALUES (2, 5)");
  DeleteOrdersWithoutKontakt();
  EXPECT_EQ(scalar("SELECT LIST(ORDER_ID) FROM ORDERS").toString(), "2");

  module.reset();
  EXPECT_THROW(DeleteOrdersWithoutKontakt(), std::logic_error);
}

}  // namespace
}  // namespace velmora::database
