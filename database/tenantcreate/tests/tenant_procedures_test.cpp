// Every stored procedure of the tenant schema, called by name with the
// parameters read from the database, and checked for what it returns and
// what it leaves in the tables.
#include "database/sqlscript/sql_script_parser.h"
#include "platform/db/database_error.h"
#include "platform/db/stored_procedure.h"
#include "tenant_fixture.h"
#include "testsupport/test_environment.h"

#include <QRegularExpression>

#include <set>
#include <utility>

namespace velmora::database {
namespace {

using NamedValues = std::vector<std::pair<const char*, db::Value>>;

// A query giving one value of the committed state, and that value.
struct Check {
  const char* query;
  db::Value expected;
};

struct Call {
  const char* procedure;
  NamedValues inputs = {};         // the others are NULL
  NamedValues outputs = {};        // expected outputs
  std::vector<Check> checks = {};  // after the call
  const char* error = nullptr;     // the call fails with this in its message
};

struct ProcedureCase {
  const char* label;               // letters, digits and "_": the test's name
  std::vector<const char*> setUp;  // statements run and committed first
  std::vector<Call> calls;
};

void PrintTo(const ProcedureCase& c, std::ostream* out) { *out << c.label; }

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// A getter of the newest key: two rows inserted and the newer deleted again,
// the getter still gives the newer key (the generator's, not the table's
// highest or its count).
ProcedureCase newestKey(const char* procedure, const char* output, const char* insert, const char* deleteNewest,
                        std::int64_t newest) {
  return {
      procedure, {insert, insert, deleteNewest}, {{.procedure = procedure, .outputs = {{output, db::Value(newest)}}}}};
}

const QByteArray kBinary("\x00\x01\x80\x9f\xff{\\rtf1 x}", 12);

std::vector<ProcedureCase> procedureCases() {
  return {
      newestKey("GETADRESSEID", "ADRID", "INSERT INTO ADRESSE (FIRMA) VALUES ('A')",
                "DELETE FROM ADRESSE WHERE ADRESS_ID = 2", 2),
      newestKey("GETAKTIONID", "AKTIONID", "INSERT INTO AKTION (AKTION_NAME) VALUES ('L')",
                "DELETE FROM AKTION WHERE AKTION_ID = 2", 2),
      newestKey("APGETID", "APID", "INSERT INTO AP (AP_ID, ADRESS_ID) VALUES (GEN_ID(APID_GEN, 1), 1)",
                "DELETE FROM AP WHERE AP_ID = 2", 2),
      newestKey("GETCOMPLIANTID", "COMPLIANT_ID", "INSERT INTO COMPLIANT (ADRESS_ID) VALUES (1)",
                "DELETE FROM COMPLIANT WHERE COMPLIANT_ID = 2", 2),
      newestKey("GETEIGENSCHAFTIF", "EIGENSCHAFTID", "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME) VALUES ('F')",
                "DELETE FROM EIGENSCHAFT WHERE EIGENSCHAFT_ID = 2", 2),
      newestKey("GETEIGENSCHAFTID", "EIGENSCHAFTID", "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME) VALUES ('F')",
                "DELETE FROM EIGENSCHAFT WHERE EIGENSCHAFT_ID = 2", 2),
      newestKey("GETKONTAKTID", "KONTAKTID", "INSERT INTO KONTAKT (ADRESS_ID) VALUES (1)",
                "DELETE FROM KONTAKT WHERE KONTAKT_ID = 2", 2),
      // The administrator has the first user key.
      newestKey("GETMITARBEITERID", "MITARBEITER_ID", "INSERT INTO WORKER (NAME) VALUES ('Z')",
                "DELETE FROM WORKER WHERE MITARBEITER_ID = 3", 3),
      newestKey("GETORDERID", "ORDERID", "INSERT INTO ORDERS (ORDER_ID, ADRESS_ID) VALUES (GEN_ID(ORDERS_GEN, 1), 3)",
                "DELETE FROM ORDERS WHERE ORDER_ID = 2", 2),

      {"CreateContact_StoresThePersonAsTextAndCutsTheText",
       {"INSERT INTO AP (ADRESS_ID, VORNAME) VALUES (5, 'Eva')"},
       {{.procedure = "CREATECONTACT",
         .inputs = {{"ADRID", 5},
                    {"USERID", 1},
                    {"APID", 1},
                    {"DATUM", at(2024, 5, 2, 10, 30)},
                    {"CREATED", at(2024, 5, 2)},
                    {"APREACHED", 1},
                    {"KONTAKTART", "Telefonat"},
                    {"ERGEBNIS", "Erledigt"},
                    {"GRUND", "Angebot"},
                    {"INHALT", "Inhalt"},
                    {"LEN", -1}},
         .outputs = {{"CONTACTID", 1}},
         .checks = {{"SELECT GESPROCHENMIT FROM KONTAKT WHERE KONTAKT_ID = 1", "1"},
                    {"SELECT KONTAKTINHALT FROM KONTAKT WHERE KONTAKT_ID = 1", "Inhalt"},
                    {"SELECT KONTAKTDATUM FROM KONTAKT WHERE KONTAKT_ID = 1", QDate(2024, 5, 2)},
                    {"SELECT ICHISTORY FROM KONTAKT WHERE KONTAKT_ID = 1", at(2024, 5, 2, 10, 30)},
                    {"SELECT KONTAKTART FROM KONTAKT WHERE KONTAKT_ID = 1", "Telefonat"},
                    {"SELECT TELEFONKONTAKTER FROM KONTAKT WHERE KONTAKT_ID = 1", 1}}},
        // No person (negative) leaves the column empty, so that the prints'
        // join to AP_ID still works; LEN keeps the first LEN characters.
        {.procedure = "CREATECONTACT",
         .inputs = {{"ADRID", 5},
                    {"USERID", 1},
                    {"APID", -1},
                    {"DATUM", at(2024, 5, 3, 9, 0)},
                    {"CREATED", at(2024, 5, 3)},
                    {"APREACHED", 0},
                    {"KONTAKTART", "Brief"},
                    {"ERGEBNIS", "Erledigt"},
                    {"GRUND", "Info"},
                    {"INHALT", "abcdef"},
                    {"LEN", 3}},
         .outputs = {{"CONTACTID", 2}},
         .checks = {{"SELECT GESPROCHENMIT FROM KONTAKT WHERE KONTAKT_ID = 2", db::Value()},
                    {"SELECT KONTAKTINHALT FROM KONTAKT WHERE KONTAKT_ID = 2", "abc"},
                    {"SELECT ICHISTORY FROM KONTAKT WHERE KONTAKT_ID = 2", at(2024, 5, 3, 9, 0)},
                    {"SELECT COUNT(*) FROM KONTAKT K JOIN AP A ON K.GESPROCHENMIT = A.AP_ID", 1}}},
        {.procedure = "GETKONTAKTID", .outputs = {{"KONTAKTID", 2}}}}},

      {"GetApInfoExt_GivesTheFirstPersonOfThePriorityAndTheirNumber",
       {"INSERT INTO AP (ADRESS_ID, VORNAME, PRIOR) VALUES (7, 'Anna', 'N')",
        "INSERT INTO AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR, USEGEBURTSTAG, DURCHWAHL) "
        "VALUES (7, 'Bert', 'Brandt', '1', 1, '030 1234')",
        "INSERT INTO AP (ADRESS_ID, VORNAME, PRIOR) VALUES (7, 'Carl', '1')"},
       {{.procedure = "GETAPINFOEXT",
         .inputs = {{"ADRESSID", 7}, {"PPRIOR", "1"}},
         .outputs = {{"COUNTAP", 2},
                     {"APID", 2},
                     {"VORNAME", "Bert"},
                     {"NACHNAME", "Brandt"},
                     {"DURCHWAHL", "030 1234"},
                     {"USEGEBURTSTAG", 1},
                     {"PRIOR", "1"}}},
        {.procedure = "GETAPINFOEXT",
         .inputs = {{"ADRESSID", 8}, {"PPRIOR", "1"}},
         .outputs = {{"COUNTAP", 0}, {"APID", db::Value()}}}}},

      {"GetApName_GivesNamesAndGender",
       {"INSERT INTO AP (AP_ID, ADRESS_ID, VORNAME, NACHNAME, GESCHLECHT) VALUES (50, 7, 'Eva', 'Berg', 1)"},
       {{.procedure = "GETAPNAME",
         .inputs = {{"APID", 50}},
         .outputs = {{"NAME1", "Eva"}, {"NAME2", "Berg"}, {"ANREDE", 1}}}}},

      {"GetAdressName_GivesTheNameLinesAndTheKind",
       {"INSERT INTO ADRESSE (ADRESS_ID, FIRMA, FIRMA2, TYP) VALUES (7, 'Max', 'Muster', 1)"},
       {{.procedure = "GETADRESSNAME",
         .inputs = {{"ADRESSID", 7}},
         .outputs = {{"NAME1", "Max"}, {"NAME2", "Muster"}, {"TYP", 1}}},
        {.procedure = "GETADRESSNAME",
         .inputs = {{"ADRESSID", 8}},
         .outputs = {{"NAME1", db::Value()}, {"NAME2", db::Value()}, {"TYP", db::Value()}}}}},

      {"CreateEngaging_StoresAnUnreadAppointmentForItsOwner",
       {},
       {{.procedure = "CREATEENGAGING",
         .inputs = {{"ADRID", 3},
                    {"APID", -1},
                    {"USERID", 8},
                    {"DATUM", QDate(2024, 6, 1)},
                    {"UHRZEIT", QTime(10, 30)},
                    {"BETREFF", "Anrufen"},
                    {"ART", 0},
                    {"USETIME", 0},
                    {"CREATOR", 2},
                    {"CREATED", QDate(2024, 5, 20)},
                    {"CREATEDTIME", QTime(9, 0)},
                    {"ENDDATE", QDate(2024, 6, 1)},
                    {"ENDTIME", QTime(11, 0)}},
         .checks = {{"SELECT ADRESS_IDV FROM TERMIN", 3},
                    {"SELECT INHABER FROM TERMIN", 8},
                    {"SELECT CREATOR FROM TERMIN", 2},
                    {"SELECT VISITED FROM TERMIN", 1},
                    {"SELECT BETREFF FROM TERMIN", "Anrufen"},
                    {"SELECT UHRZEIT FROM TERMIN", QTime(10, 30)},
                    {"SELECT ENDTIME FROM TERMIN", QTime(11, 0)},
                    {"SELECT EXT1 FROM TERMIN", db::Value()}}}}},

      {"CreateTemplate_StoresTheTemplateWithNullOptionsAndItsLanguage",
       {},
       {{.procedure = "CREATETEMPLATE",
         .inputs = {{"BEZEICHNUNG", "Brief"},
                    {"BESCHREIBUNG", "Standard"},
                    {"RTFTEXT", kBinary},
                    {"STD", 1},
                    {"WORDFILE", "brief.doc"},
                    {"O1", "Vertrieb"},
                    {"O3", "Angebote"},
                    {"Language", "de"}},
         .checks = {{"SELECT BEZEICHNUNG FROM DOCSVORLAGEN", "Brief"},
                    {"SELECT O1 FROM DOCSVORLAGEN", "Vertrieb"},
                    {"SELECT O2 FROM DOCSVORLAGEN", db::Value()},
                    {"SELECT O3 FROM DOCSVORLAGEN", "Angebote"},
                    {"SELECT LSCHEME FROM DOCSVORLAGEN", "de"},
                    {"SELECT RTFTEXT FROM DOCSVORLAGEN", kBinary},
                    {"SELECT COUNT(*) FROM DOCSVORLAGEN WHERE VORLAGE_ID = GEN_ID(DOCS_GEN, 0)", 1}}}}},

      {"SetAuftragKontaktId_LinksOnlyTheNamedOrder",
       {"INSERT INTO ORDERS (ORDER_ID, ADRESS_ID) VALUES (GEN_ID(ORDERS_GEN, 1), 3)",
        "INSERT INTO ORDERS (ORDER_ID, ADRESS_ID) VALUES (GEN_ID(ORDERS_GEN, 1), 3)"},
       {{.procedure = "SETAUFTRAGKONTAKTID",
         .inputs = {{"AID", 1}, {"KID", 77}},
         .checks = {{"SELECT KONTAKT_ID FROM ORDERS WHERE ORDER_ID = 1", 77},
                    {"SELECT KONTAKT_ID FROM ORDERS WHERE ORDER_ID = 2", db::Value()}}}}},

      {"VelmDoc_CreateGivesTheNewKeyAndUpdateRewritesTheRow",
       {},
       {{.procedure = "CREATEVELMDOC",
         .inputs =
             {{"ID2", 12}, {"ID3", 5}, {"FILENAME", "a.doc"}, {"DESCR", "Brief"}, {"COMPRESSED", 1}, {"ENCRYPT", "k"}},
         .outputs = {{"NEWID", 1}},
         .checks = {{"SELECT FILENAME FROM VELMDOCS WHERE DOCID = 1", "a.doc"},
                    {"SELECT ID2 FROM VELMDOCS WHERE DOCID = 1", 12}}},
        {.procedure = "UPDATEVELMDOC",
         .inputs = {{"ID", 1},
                    {"ID2", 12},
                    {"ID3", 5},
                    {"FILENAME", "a2.doc"},
                    {"DESCR", "Brief neu"},
                    {"CONTENT", kBinary},
                    {"COMPRESSED", 0},
                    {"ENCRYPT", "k"}},
         .checks = {{"SELECT FILENAME FROM VELMDOCS WHERE DOCID = 1", "a2.doc"},
                    {"SELECT DESCR FROM VELMDOCS WHERE DOCID = 1", "Brief neu"},
                    {"SELECT COMPRESSED FROM VELMDOCS WHERE DOCID = 1", 0},
                    {"SELECT ENCRYPTCODE FROM VELMDOCS WHERE DOCID = 1", "k"},
                    {"SELECT CONTENT FROM VELMDOCS WHERE DOCID = 1", kBinary}}}}},

      {"DeleteVelmDoc_DeletesTheOneDocument",
       {"INSERT INTO VELMDOCS (ID2, DESCR) VALUES (12, 'a')", "INSERT INTO VELMDOCS (ID2, DESCR) VALUES (12, 'b')"},
       {{.procedure = "DELETEVELMDOC",
         .inputs = {{"ID", 1}},
         .checks = {{"SELECT COUNT(*) FROM VELMDOCS", 1}, {"SELECT DOCID FROM VELMDOCS", 2}}}}},

      // Rows with ID2 <= 0 are the system's own stored files.
      {"DeleteAllVelmDoc_DeletesAContactsDocumentsAndNothingElse",
       {"INSERT INTO VELMDOCS (ID2, FILENAME) VALUES (12, 'a.doc')",
        "INSERT INTO VELMDOCS (ID2, FILENAME) VALUES (12, 'b.doc')",
        "INSERT INTO VELMDOCS (ID2, FILENAME) VALUES (13, 'c.doc')",
        "INSERT INTO VELMDOCS (ID2, FILENAME) VALUES (-1, 'g.dsk')"},
       {{.procedure = "DELETEALLVELMDOC",
         .inputs = {{"CONTACTID", -1}},
         .checks = {{"SELECT COUNT(*) FROM VELMDOCS", 4}}},
        {.procedure = "DELETEALLVELMDOC",
         .inputs = {{"CONTACTID", 12}},
         .checks = {{"SELECT COUNT(*) FROM VELMDOCS", 2}, {"SELECT COUNT(*) FROM VELMDOCS WHERE ID2 = 12", 0}}}}},

      {"DeleteCompliant_TakesItsReasonLinksAndNothingElse",
       {"INSERT INTO COMPLIANT (COMPLIANT_ID) VALUES (4)", "INSERT INTO COMPLIANT (COMPLIANT_ID) VALUES (5)",
        "INSERT INTO OBJLINKZ (OBJZID, LINK1_ID, WERT) VALUES (1, 4, 'kaputt')",
        "INSERT INTO OBJLINKZ (OBJZID, LINK1_ID, WERT) VALUES (2, 4, '0301234')",
        "INSERT INTO OBJLINKZ (OBJZID, LINK1_ID, WERT) VALUES (1, 5, 'zu spät')"},
       {{.procedure = "DELETECOMPLIANT",
         .inputs = {{"compliantid", 4}},
         .checks = {{"SELECT COUNT(*) FROM COMPLIANT WHERE COMPLIANT_ID = 4", 0},
                    {"SELECT COUNT(*) FROM COMPLIANT", 1},
                    {"SELECT COUNT(*) FROM OBJLINKZ WHERE LINK1_ID = 4", 1},
                    {"SELECT COUNT(*) FROM OBJLINKZ", 2}}}}},

      {"DeleteEigenschaft_TakesItsPresetsAndValues",
       {"INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, EIGENSCHAFT_NAME) VALUES (9, 'F')",
        "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, EIGENSCHAFT_NAME) VALUES (10, 'G')",
        "INSERT INTO EVALUE (EIGENSCHAFT_ID, WERT) VALUES (9, 'x')",
        "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (9, 1, 'x')",
        "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (10, 1, 'y')",
        "INSERT INTO VADREIG (EIGENSCHAFT_ID, ADRESS_ID, WERT) VALUES (9, 1, 'x')"},
       {{.procedure = "DELETEEIGENSCHAFT",
         .inputs = {{"eigenschaftid", 9}},
         .checks = {{"SELECT (SELECT COUNT(*) FROM EIGENSCHAFT) + (SELECT COUNT(*) FROM EVALUE)"
                     " + (SELECT COUNT(*) FROM FIELDVALS) + (SELECT COUNT(*) FROM VADREIG) FROM RDB$DATABASE",
                     2},
                    {"SELECT FVALUE FROM FIELDVALS", "y"}}}}},

      {"AdrArtUpdate_RenamesTheTypeWhereverItIsStored",
       {"INSERT INTO ADRESSE (FIRMA, ADRART) VALUES ('A', 'Kunde')",
        "INSERT INTO ADRESSE (FIRMA, ADRART) VALUES ('B', 'Lieferant')",
        "INSERT INTO AP (ADRESS_ID, APADRART) VALUES (1, 'Kunde')"},
       {{.procedure = "ADRART_UPDATE",
         .inputs = {{"adrartname", "Vertragskunde"}, {"oldname", "Kunde"}},
         .checks = {{"SELECT ADRART FROM ADRESSE WHERE FIRMA = 'A'", "Vertragskunde"},
                    {"SELECT ADRART FROM ADRESSE WHERE FIRMA = 'B'", "Lieferant"},
                    {"SELECT APADRART FROM AP", "Vertragskunde"}}}}},

      // The target then holds the group: counting finds it, and copying again
      // fails as a whole.
      {"FieldVals_AGroupIsCopiedOnceToAnotherAddress",
       {"INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, GRUPPE) VALUES (1, 'Technik')",
        "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, GRUPPE) VALUES (2, 'Vertrieb')",
        "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (1, 10, 'Linux')",
        "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (2, 10, 'Nord')",
        "INSERT INTO VADREIG (EIGENSCHAFT_ID, ADRESS_ID, WERT, GRUPPE) VALUES (1, 10, 'Linux', 'Technik')"},
       {{.procedure = "EXISTSFIELDVALS",
         .inputs = {{"OLD_REF_ID", 20}, {"GRP", "Technik"}},
         .outputs = {{"RESCOUNT", 0}}},
        {.procedure = "COPYFIELDVALS",
         .inputs = {{"OLD_REF_ID", 10}, {"NEW_REF_ID", 20}, {"GRP", "Technik"}},
         .checks = {{"SELECT COUNT(*) FROM FIELDVALS WHERE REF_ID = 20", 1},
                    {"SELECT FVALUE FROM FIELDVALS WHERE REF_ID = 20", "Linux"},
                    {"SELECT WERT FROM VADREIG WHERE ADRESS_ID = 20", "Linux"},
                    {"SELECT COUNT(*) FROM FIELDVALS WHERE REF_ID = 10", 2}}},
        {.procedure = "EXISTSFIELDVALS",
         .inputs = {{"OLD_REF_ID", 20}, {"GRP", "Technik"}},
         .outputs = {{"RESCOUNT", 1}}},
        {.procedure = "COPYFIELDVALS",
         .inputs = {{"OLD_REF_ID", 10}, {"NEW_REF_ID", 20}, {"GRP", "Technik"}},
         .checks = {{"SELECT COUNT(*) FROM FIELDVALS WHERE REF_ID = 20", 1},
                    {"SELECT COUNT(*) FROM VADREIG WHERE ADRESS_ID = 20", 1}},
         .error = "FIELDVALS_VALUE_KEY"}}},
  };
}

class TenantProcedure : public TenantTest, public ::testing::WithParamInterface<ProcedureCase> {
 protected:
  void call(const Call& c) {
    db::StoredProcedure procedure(*work, QString::fromUtf8(c.procedure));
    for (const auto& [name, value] : c.inputs) procedure.setInput(QString::fromUtf8(name), value);
    if (c.error) {
      try {
        procedure.execute();
        ADD_FAILURE() << "the call did not fail";
      } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.error))) << e.message().toStdString();
      }
    } else {
      procedure.execute();
    }
    for (const auto& [name, expected] : c.outputs)
      EXPECT_EQ(procedure.output(QString::fromUtf8(name)), expected) << "output " << name;
    for (const Check& check : c.checks)
      EXPECT_EQ(committed(QString::fromUtf8(check.query)), check.expected) << check.query;
  }
};

TEST_P(TenantProcedure, DoesWhatItsCallersRelyOn) {
  const ProcedureCase& c = GetParam();
  run(c.setUp);
  for (std::size_t i = 0; i < c.calls.size(); ++i) {
    const Call& step = c.calls[i];
    SCOPED_TRACE(::testing::Message() << "call " << i + 1 << ": " << step.procedure);
    ASSERT_FALSE(step.outputs.empty() && step.checks.empty() && !step.error) << "the call checks nothing";
    call(step);
  }
}

INSTANTIATE_TEST_SUITE_P(Schema, TenantProcedure, ::testing::ValuesIn(procedureCases()),
                         [](const ::testing::TestParamInfo<ProcedureCase>& test) { return test.param.label; });

std::set<QString> proceduresInTheDatabase(db::Connection& connection) {
  db::Transaction reader(connection);
  db::Statement query(reader, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
  db::Cursor rows = query.openCursor();
  std::set<QString> names;
  while (rows.fetch()) names.insert(rows.value(0).toString());
  return names;
}

std::set<QString> proceduresTheScriptCreates() {
  const QString path = velmora::testing::sourceDir() + QStringLiteral("/runtime/System/corebase.kdt");
  TIBScriptParser parser;
  parser.Parse(sqlScriptFromFileBytes(velmora::testing::readFile(path)));
  static const QRegularExpression create(
      QStringLiteral("^(?:CREATE(?:\\s+OR\\s+ALTER)?|RECREATE)\\s+PROCEDURE\\s+(\\w+)"),
      QRegularExpression::CaseInsensitiveOption);
  std::set<QString> names;
  for (const ScriptStatement& statement : parser.ExecutableStatements()) {
    const QRegularExpressionMatch match = create.match(statement.text);
    if (match.hasMatch()) names.insert(match.captured(1).toUpper());
  }
  return names;
}

using TenantProcedureList = TenantTest;

// The schema has exactly the procedures the script creates, and every one of
// them is called by a case above.
TEST_F(TenantProcedureList, EveryProcedureOfTheScriptExistsAndIsCalledByACase) {
  const std::set<QString> inDatabase = proceduresInTheDatabase(connection);
  EXPECT_FALSE(inDatabase.empty());
  EXPECT_EQ(inDatabase, proceduresTheScriptCreates());

  std::set<QString> called;
  for (const ProcedureCase& c : procedureCases())
    for (const Call& step : c.calls) called.insert(QString::fromUtf8(step.procedure));
  for (const QString& name : inDatabase) EXPECT_TRUE(called.count(name)) << name.toStdString() << " is never called";
}

}  // namespace
}  // namespace velmora::database
