// INTERIM SCHEMA CHECK. Until the database layer (platform/db) can create a
// tenant, these tests build one from runtime/System/corebase.kdt with
// Firebird's own isql-fb on an embedded database file and look at the result
// through isql's output. The database layer's tenant tests replace them.
//
// Embedded Firebird needs a writable lock folder: FIREBIRD_LOCK points to one
// in the test's temp folder, so that no lock files of other programs are used.
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using velmora::testing::sourceDir;
using velmora::testing::tempDir;

struct IsqlResult {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs isql-fb on an ISO8859_1 connection; the input is plain ASCII.
IsqlResult runIsql(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString lockDir = tempDir() + QStringLiteral("/firebird-lock");
  QDir().mkpath(lockDir);
  env.insert(QStringLiteral("FIREBIRD_LOCK"), lockDir);
  process.setProcessEnvironment(env);
  process.start(QStringLiteral("isql-fb"),
                QStringList{QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("ISO8859_1")} +
                    arguments);
  if (!process.waitForStarted(10000)) return {};
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLatin1(process.readAllStandardOutput()),
          QString::fromLatin1(process.readAllStandardError())};
}

// Output of "SET LIST ON": one "NAME   value" line per column, rows apart.
std::vector<std::pair<QString, QString>> listValues(const QString& output) {
  std::vector<std::pair<QString, QString>> values;
  for (const QString& line : output.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    const qsizetype gap = trimmed.indexOf(QLatin1Char(' '));
    if (gap <= 0) continue;
    values.emplace_back(trimmed.left(gap), trimmed.mid(gap).trimmed());
  }
  return values;
}

QString quoted(const QString& path) { return QLatin1Char('\'') + path + QLatin1Char('\''); }

class CorebaseSchema : public ::testing::Test {
 protected:
  // The tenant is made once per test process; each test works on a copy.
  static void SetUpTestSuite() {
    creation_ = new IsqlResult;
    templatePath_ = new QString(tempDir() + QStringLiteral("/template.fdb"));
    const QString script = sourceDir() + QStringLiteral("/runtime/System/corebase.kdt");
    const QString wrapper = QStringLiteral(
                                "SET SQL DIALECT 3;\n"
                                "CREATE DATABASE %1 USER 'SYSDBA' PAGE_SIZE 4096 "
                                "DEFAULT CHARACTER SET ISO8859_1;\n"
                                "INPUT %2;\n")
                                .arg(quoted(*templatePath_), quoted(script));
    *creation_ = runIsql({QStringLiteral("-b")}, wrapper.toLatin1());
  }

  static void TearDownTestSuite() {
    delete creation_;
    delete templatePath_;
  }

  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty()) {
      GTEST_SKIP() << "isql-fb (firebird3.0-utils) is not installed";
    }
    ASSERT_EQ(creation_->exitCode, 0) << creation_->err.toStdString();
    ASSERT_TRUE(QFile::exists(*templatePath_));
    dbPath_ = tempDir() + QStringLiteral("/tenant-%1.fdb").arg(++copies_);
    ASSERT_TRUE(QFile::copy(*templatePath_, dbPath_));
  }

  // Runs statements on this test's tenant copy.
  IsqlResult sql(const QString& statements) const {
    return runIsql({dbPath_}, ("SET LIST ON;\n" + statements + "\n").toLatin1());
  }

  // Runs statements that must all succeed; the values of SET LIST output.
  std::map<QString, QString> values(const QString& statements) const {
    const IsqlResult result = sql(statements);
    EXPECT_EQ(result.err, QString()) << "statements failed";
    std::map<QString, QString> byName;
    for (const auto& [name, value] : listValues(result.out)) byName[name] = value;
    return byName;
  }

  static IsqlResult* creation_;
  static QString* templatePath_;
  static int copies_;
  QString dbPath_;
};

IsqlResult* CorebaseSchema::creation_ = nullptr;
QString* CorebaseSchema::templatePath_ = nullptr;
int CorebaseSchema::copies_ = 0;

TEST_F(CorebaseSchema, ScriptRunsWithoutErrors) {
  EXPECT_FALSE(creation_->err.contains(QLatin1String("Statement failed"))) << creation_->err.toStdString();
  EXPECT_FALSE(creation_->out.contains(QLatin1String("Statement failed")));
}

// Every table with the columns the program reads and writes, and their types.
// Where the program leaves a type open, the type is the script's documented
// choice.
using ColumnTypes = std::vector<std::pair<const char*, const char*>>;
const std::map<QString, ColumnTypes>& expectedTables() {
  static const std::map<QString, ColumnTypes> tables = {
      {"KVRKEY", {{"VERSIONINFO", "VARCHAR(20)"}}},
      {"ADRESSE",
       {{"ADRESS_ID", "INTEGER"}, {"NUMMER", "VARCHAR(200)"}, {"SERVICENUMMER", "INTEGER"},
        {"FIRMA", "VARCHAR(200)"}, {"FIRMA2", "VARCHAR(200)"}, {"STRASSE", "VARCHAR(200)"},
        {"PLZ", "VARCHAR(200)"}, {"ORT", "VARCHAR(200)"}, {"LAND", "VARCHAR(200)"},
        {"REGION", "VARCHAR(200)"}, {"TELEFON", "VARCHAR(200)"}, {"TELEFAX", "VARCHAR(200)"},
        {"HANDY", "VARCHAR(200)"}, {"EMAIL", "VARCHAR(200)"}, {"INTERNET", "VARCHAR(200)"},
        {"BRANCHE", "INTEGER"}, {"ADRART", "VARCHAR(100)"}, {"DATUM", "DATE"},
        {"UPDATED", "DATE"}, {"SPERRE", "SMALLINT"}, {"SPERRE_AUTHORITY", "SMALLINT"},
        {"TELEFONAKTION", "INTEGER"}, {"TYP", "INTEGER"}, {"FORECAST", "INTEGER"}}},
      {"AP",
       {{"AP_ID", "INTEGER"}, {"ADRESS_ID", "INTEGER"}, {"VORNAME", "VARCHAR(100)"},
        {"NACHNAME", "VARCHAR(100)"}, {"TITEL", "VARCHAR(20)"}, {"GESCHLECHT", "SMALLINT"},
        {"POSI", "VARCHAR(100)"}, {"APABTEILUNG", "VARCHAR(250)"}, {"DURCHWAHL", "VARCHAR(100)"},
        {"APTELEFAX", "VARCHAR(100)"}, {"APHANDY", "VARCHAR(100)"}, {"APEMAIL", "VARCHAR(100)"},
        {"APINTERNET", "VARCHAR(100)"}, {"ZUERREICHEN", "VARCHAR(100)"}, {"GEBURTSTAG", "DATE"},
        {"USEGEBURTSTAG", "SMALLINT"}, {"PRIOR", "CHAR(1)"}, {"APFIRMA", "VARCHAR(100)"},
        {"APADRART", "VARCHAR(100)"}, {"APSTR", "VARCHAR(100)"}, {"APPLZ", "VARCHAR(100)"},
        {"APORT", "VARCHAR(100)"}, {"APPRVTEL", "VARCHAR(250)"}, {"APPRVFAX", "VARCHAR(250)"},
        {"APPRVEMAIL", "VARCHAR(250)"}, {"APPRVHOBBY", "VARCHAR(250)"}, {"VERTRETER", "VARCHAR(100)"},
        {"APVSTR", "VARCHAR(250)"}, {"APVPLZ", "VARCHAR(250)"}, {"APVORT", "VARCHAR(250)"},
        {"APVTEL", "VARCHAR(250)"}, {"APVFAX", "VARCHAR(250)"}, {"APVEMAIL", "VARCHAR(250)"},
        {"APVNOTE", "VARCHAR(250)"}, {"APMEM", "BLOB TEXT"}, {"SERVICENUMMER", "INTEGER"}}},
      {"KONTAKT",
       {{"KONTAKT_ID", "INTEGER"}, {"ADRESS_ID", "INTEGER"}, {"KONTAKTDATUM", "DATE"},
        {"KONTAKTART", "VARCHAR(100)"}, {"KONTAKTINHALT", "BLOB TEXT"},
        {"GESPROCHENMIT", "VARCHAR(200)"}, {"ERGEBNIS", "VARCHAR(20)"}, {"GRUND", "VARCHAR(200)"},
        {"APERREICHT", "SMALLINT"}, {"TELEFONKONTAKTER", "INTEGER"}, {"CREATED", "DATE"},
        {"UPDATED", "DATE"}, {"OBJECTTYP", "VARCHAR(50)"}, {"ICHISTORY", "TIMESTAMP"}}},
      {"TERMIN",
       {{"TERMIN_UD", "INTEGER"}, {"ADRESS_IDV", "INTEGER"}, {"AP", "INTEGER"}, {"DATUM", "DATE"},
        {"UHRZEIT", "TIME"}, {"USETIME", "SMALLINT"}, {"ART", "SMALLINT"},
        {"BETREFF", "VARCHAR(200)"}, {"BESCHREIBUNG", "BLOB TEXT"}, {"INHABER", "INTEGER"},
        {"CREATOR", "INTEGER"}, {"CREATED", "DATE"}, {"CREATEDTIME", "TIME"},
        {"VISITED", "SMALLINT"}, {"ENDDATE", "DATE"}, {"ENDTIME", "TIME"}, {"EXT1", "BLOB"},
        {"EXT2", "BLOB"}, {"EXT3", "VARCHAR(255)"}, {"EXT4", "VARCHAR(255)"}}},
      {"BANK",
       {{"BANK_ID", "INTEGER"}, {"ADRESS_ID", "INTEGER"}, {"KREDITART", "SMALLINT"},
        {"GELDINSTITUT", "VARCHAR(200)"}, {"BLZ", "VARCHAR(200)"}, {"KONTO", "VARCHAR(200)"},
        {"LASTSCHRIFT", "SMALLINT"}, {"KREDITKARTE_ANBIETER", "VARCHAR(200)"},
        {"KREDITKARTE_NUMMER", "VARCHAR(200)"}, {"KREDITKARTE_STRASSE", "VARCHAR(200)"},
        {"KREDITKARTE_ABLAUF", "VARCHAR(200)"}, {"KREDITKARTE_ABLAUF_JAHR", "VARCHAR(200)"}}},
      {"COMPLIANT",
       {{"COMPLIANT_ID", "INTEGER"}, {"KONTAKT_ID", "INTEGER"}, {"ADRESS_ID", "INTEGER"},
        {"PRODUKT", "VARCHAR(255)"}, {"ERGEBNIS", "VARCHAR(255)"}, {"VERMERK", "BLOB TEXT"},
        {"DATUM", "DATE"}, {"SYEAR", "INTEGER"}, {"SMONTH", "INTEGER"}, {"SWEEK", "INTEGER"},
        {"MITARBEITER", "INTEGER"}}},
      {"ORDERS",
       {{"ORDER_ID", "INTEGER"}, {"ORDERNO", "INTEGER"}, {"KONTAKT_ID", "INTEGER"},
        {"ADRESS_ID", "INTEGER"}, {"DATUM", "DATE"}, {"USER_ID", "INTEGER"},
        {"PRODUKT", "VARCHAR(255)"}, {"MENGE", "NUMERIC(9,3)"}, {"PREISEINHEIT", "NUMERIC(9,4)"},
        {"BETRAG", "NUMERIC(9,2)"}, {"VERMERKE", "BLOB TEXT"}, {"STATUS", "VARCHAR(200)"},
        {"SYEAR", "INTEGER"}, {"SMONTH", "INTEGER"}, {"SWEEK", "INTEGER"}}},
      {"BRANCHE",
       {{"BRANCHE_ID", "INTEGER"}, {"BRANCHE", "VARCHAR(200)"}, {"BESCHREIBUNG", "VARCHAR(100)"}}},
      {"ADRART", {{"ADRART_ID", "INTEGER"}, {"ADRARTBEZ", "VARCHAR(100)"}}},
      {"WORKER",
       {{"MITARBEITER_ID", "INTEGER"}, {"NAME", "VARCHAR(200)"}, {"VORNAME", "VARCHAR(200)"},
        {"ABTEILUNG", "VARCHAR(200)"}, {"CODE", "VARCHAR(128)"}, {"USERGROUP", "INTEGER"},
        {"ANSCHRIFT", "BLOB TEXT"}, {"TELEFON", "VARCHAR(200)"}, {"TELEFAX", "VARCHAR(200)"},
        {"STATUS", "VARCHAR(200)"}, {"LEV", "VARCHAR(100)"}, {"JOBTITLE", "VARCHAR(255)"},
        {"ADRESSE", "VARCHAR(255)"}, {"ADRDESS_ID", "INTEGER"}}},
      {"AKTION",
       {{"AKTION_ID", "INTEGER"}, {"AKTION_NAME", "VARCHAR(80)"}, {"SQL", "BLOB TEXT"},
        {"CNTSQL", "BLOB TEXT"}, {"FIELDVALS", "BLOB"}, {"CREATED", "DATE"}, {"UPDATED", "DATE"},
        {"LISTART", "SMALLINT"}, {"MITARBEITER", "INTEGER"}, {"AKLIST", "SMALLINT"}}},
      {"DOCSVORLAGEN",
       {{"VORLAGE_ID", "INTEGER"}, {"BEZEICHNUNG", "VARCHAR(100)"}, {"BESCHREIBUNG", "VARCHAR(100)"},
        {"RTFTEXT", "BLOB"}, {"WORDFILE", "VARCHAR(300)"}, {"STD", "SMALLINT"},
        {"O1", "VARCHAR(255)"}, {"O2", "VARCHAR(255)"}, {"O3", "VARCHAR(255)"},
        {"O4", "VARCHAR(255)"}, {"O5", "VARCHAR(255)"}, {"LSCHEME", "VARCHAR(2)"}}},
      {"PRODUKT",
       {{"PRODUKT_ID", "INTEGER"}, {"PRODUKTNAME", "VARCHAR(255)"},
        {"PREISJEEINHEIT", "NUMERIC(9,4)"}}},
      {"RELATIONSHIP",
       {{"RELATIONSHIP_ID", "INTEGER"}, {"ID1", "INTEGER"}, {"ID2", "INTEGER"}, {"ID3", "INTEGER"},
        {"RELSHIP", "VARCHAR(255)"}, {"CHAIN", "INTEGER"}, {"PERSONNAME", "VARCHAR(250)"}}},
      {"OBJLINKZ",
       {{"OBJ_ID", "INTEGER"}, {"OBJZID", "INTEGER"}, {"LINK1_ID", "INTEGER"},
        {"LINK2_ID", "INTEGER"}, {"WERT", "VARCHAR(255)"}}},
      {"STRINGS",
       {{"STR_ID", "INTEGER"}, {"OBJECT", "INTEGER"}, {"ID", "INTEGER"}, {"STR1", "VARCHAR(255)"},
        {"STR2", "VARCHAR(255)"}, {"STRDATA", "BLOB"}}},
      {"EIGENSCHAFT",
       {{"EIGENSCHAFT_ID", "INTEGER"}, {"EIGENSCHAFT_NAME", "VARCHAR(200)"},
        {"BESCHREIBUNG", "VARCHAR(200)"}, {"EART", "SMALLINT"}, {"GRUPPE", "VARCHAR(200)"},
        {"DROPDWN", "INTEGER"}, {"PUBLICFLD", "INTEGER"}}},
      {"EVALUE",
       {{"EVALUE_ID", "INTEGER"}, {"EIGENSCHAFT_ID", "INTEGER"}, {"WERT", "VARCHAR(200)"}}},
      {"FIELDVALS",
       {{"FIELD_ID", "INTEGER"}, {"EIGENSCHAFT_ID", "INTEGER"}, {"REF_ID", "INTEGER"},
        {"FVALUE", "VARCHAR(200)"}, {"FTYPE", "INTEGER"}, {"FSERIE", "INTEGER"}}},
      {"VADREIG",
       {{"VERBINDUNG_ID", "INTEGER"}, {"ADRESS_ID", "INTEGER"}, {"EIGENSCHAFT_ID", "INTEGER"},
        {"WERT", "VARCHAR(200)"}, {"GRUPPE", "VARCHAR(200)"}}},
      {"VELMDOCS",
       {{"DOCID", "INTEGER"}, {"ID2", "INTEGER"}, {"ID3", "INTEGER"}, {"DESCR", "VARCHAR(500)"},
        {"FILENAME", "VARCHAR(1000)"}, {"CONTENT", "BLOB"}, {"ENCRYPTCODE", "VARCHAR(255)"},
        {"COMPRESSED", "INTEGER"}}},
  };
  return tables;
}

// One column as the system tables describe it.
struct ColumnInfo {
  QString type;
  QString collation;
  int position = -1;
};

QString typeName(const QStringList& f) {
  // f: field type, sub type, character length, precision, scale
  const int type = f[0].toInt();
  const int subType = f[1].toInt();
  switch (type) {
    case 7: return QStringLiteral("SMALLINT");
    case 8:
      if (subType == 0) return QStringLiteral("INTEGER");
      return QStringLiteral("NUMERIC(%1,%2)").arg(f[3]).arg(-f[4].toInt());
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 14: return QStringLiteral("CHAR(%1)").arg(f[2]);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(f[2]);
    case 261: return subType == 1 ? QStringLiteral("BLOB TEXT") : QStringLiteral("BLOB");
    default: return QStringLiteral("type %1").arg(type);
  }
}

std::map<QString, ColumnInfo> describeColumns(const IsqlResult& result) {
  std::map<QString, ColumnInfo> columns;
  for (const QString& line : result.out.split(QLatin1Char('\n'))) {
    const QStringList f = line.simplified().split(QLatin1Char(' '));
    if (f.size() != 9) continue;
    columns[f[0] + QLatin1Char('.') + f[1]] = {typeName(f.mid(3, 5)), f[8], f[2].toInt()};
  }
  return columns;
}

const char* const kColumnQuery =
    "SET HEADING OFF;\n"
    "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION,\n"
    "       F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, 0),\n"
    "       COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(F.RDB$FIELD_SCALE, 0),\n"
    "       COALESCE(TRIM(C.RDB$COLLATION_NAME), '-')\n"
    "  FROM RDB$RELATION_FIELDS RF\n"
    "  JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME\n"
    "  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\n"
    "  LEFT JOIN RDB$COLLATIONS C ON C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID\n"
    "       AND C.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID)\n"
    " WHERE R.RDB$SYSTEM_FLAG = 0 AND R.RDB$VIEW_BLR IS NULL;\n";

TEST_F(CorebaseSchema, TablesHaveTheColumnsAndTypesTheProgramUses) {
  const IsqlResult result = runIsql({dbPath_}, kColumnQuery);
  ASSERT_EQ(result.err, QString());
  const std::map<QString, ColumnInfo> columns = describeColumns(result);

  std::set<QString> tablesFound;
  for (const auto& [name, info] : columns) tablesFound.insert(name.section(QLatin1Char('.'), 0, 0));
  std::set<QString> tablesExpected;
  for (const auto& [table, expected] : expectedTables()) {
    tablesExpected.insert(table);
    for (const auto& [column, type] : expected) {
      const QString name = table + QLatin1Char('.') + QLatin1String(column);
      SCOPED_TRACE(name.toStdString());
      const auto found = columns.find(name);
      ASSERT_NE(found, columns.end()) << "column missing";
      EXPECT_EQ(found->second.type, QLatin1String(type));
    }
  }
  EXPECT_EQ(tablesFound, tablesExpected);
}

TEST_F(CorebaseSchema, TextThatUsersSortIsCollatedGerman) {
  const std::map<QString, ColumnInfo> columns = describeColumns(runIsql({dbPath_}, kColumnQuery));
  for (const char* name : {"ADRESSE.FIRMA", "ADRESSE.FIRMA2", "ADRESSE.STRASSE", "ADRESSE.PLZ",
                           "ADRESSE.ORT", "AP.VORNAME", "AP.NACHNAME", "KONTAKT.KONTAKTART",
                           "AKTION.AKTION_NAME", "EIGENSCHAFT.EIGENSCHAFT_NAME", "STRINGS.STR1",
                           "WORKER.NAME", "WORKER.VORNAME"}) {
    SCOPED_TRACE(name);
    const auto found = columns.find(QLatin1String(name));
    ASSERT_NE(found, columns.end());
    EXPECT_EQ(found->second.collation, QLatin1String("DE_DE"));
  }
}

// Readers of AP rely on the column order: the 21 columns after AP_ID end with
// TITEL, and APMEM is the 35th column.
TEST_F(CorebaseSchema, ContactPersonColumnsKeepTheirOrder) {
  const std::map<QString, ColumnInfo> columns = describeColumns(runIsql({dbPath_}, kColumnQuery));
  EXPECT_EQ(columns.at("AP.AP_ID").position, 0);
  EXPECT_EQ(columns.at("AP.ADRESS_ID").position, 1);
  EXPECT_EQ(columns.at("AP.TITEL").position, 21);
  EXPECT_EQ(columns.at("AP.APMEM").position, 34);
}

TEST_F(CorebaseSchema, FreshTenantHasVersion3901AndNoUser) {
  const auto v = values(
      "SELECT VERSIONINFO AS VERSION FROM KVRKEY;\n"
      "SELECT COUNT(*) AS KEYROWS FROM KVRKEY;\n"
      "SELECT COUNT(*) AS USERS FROM WORKER;");
  EXPECT_EQ(v.at("VERSION"), "3901");
  EXPECT_EQ(v.at("KEYROWS"), "1");
  EXPECT_EQ(v.at("USERS"), "0");
}

// The database assigns keys left out of an insert; the getters return the
// newest key handed out, so that newest + 1 is the key of the next insert
// even after the newest row was deleted.
TEST_F(CorebaseSchema, KeysComeFromGeneratorsAndGettersReturnTheNewest) {
  const auto v = values(
      "INSERT INTO ADRESSE (FIRMA) VALUES ('A');\n"
      "INSERT INTO ADRESSE (FIRMA) VALUES ('B') RETURNING ADRESS_ID AS SECOND_ADDRESS;\n"
      "DELETE FROM ADRESSE WHERE FIRMA = 'B';\n"
      "EXECUTE PROCEDURE GETADRESSEID;\n"
      "INSERT INTO ADRESSE (FIRMA) VALUES ('C') RETURNING ADRESS_ID AS THIRD_ADDRESS;\n"
      "INSERT INTO AP (AP_ID, ADRESS_ID) VALUES (GEN_ID(APID_GEN, 1), 1) RETURNING AP_ID AS PERSON;\n"
      "INSERT INTO KONTAKT (ADRESS_ID) VALUES (1) RETURNING KONTAKT_ID AS CONTACT;\n"
      "EXECUTE PROCEDURE GETKONTAKTID;\n"
      "INSERT INTO COMPLIANT (ADRESS_ID) VALUES (1) RETURNING COMPLIANT_ID AS COMPLAINT;\n"
      "EXECUTE PROCEDURE GETCOMPLIANTID;\n"
      "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME) VALUES ('F') RETURNING EIGENSCHAFT_ID AS FIELD;\n"
      "EXECUTE PROCEDURE GETEIGENSCHAFTIF;\n"
      "INSERT INTO TERMIN (ADRESS_IDV) VALUES (1) RETURNING TERMIN_UD AS APPOINTMENT;\n"
      "INSERT INTO DOCSVORLAGEN (BEZEICHNUNG) VALUES ('T') RETURNING VORLAGE_ID AS TEMPLATE;\n"
      "SELECT GEN_ID(DOCS_GEN, 0) AS DOCS_GEN_NOW FROM RDB$DATABASE;\n"
      "SELECT SPERRE_AUTHORITY AS NEW_ADDRESS_LOCK FROM ADRESSE WHERE FIRMA = 'C';\n"
      "INSERT INTO AKTION (AKTION_NAME) VALUES ('L') RETURNING LISTART AS LIST_KIND, AKLIST AS LIST_OFFERED;");
  EXPECT_EQ(v.at("SECOND_ADDRESS"), "2");
  EXPECT_EQ(v.at("ADRID"), "2");
  EXPECT_EQ(v.at("THIRD_ADDRESS"), "3");
  EXPECT_EQ(v.at("PERSON"), "1");
  EXPECT_EQ(v.at("CONTACT"), "1");
  EXPECT_EQ(v.at("KONTAKTID"), "1");
  EXPECT_EQ(v.at("COMPLAINT"), v.at("COMPLIANT_ID"));
  EXPECT_EQ(v.at("FIELD"), v.at("EIGENSCHAFTID"));
  EXPECT_EQ(v.at("APPOINTMENT"), "1");
  EXPECT_EQ(v.at("TEMPLATE"), v.at("DOCS_GEN_NOW"));
  EXPECT_EQ(v.at("NEW_ADDRESS_LOCK"), "2");
  EXPECT_EQ(v.at("LIST_KIND"), "0");
  EXPECT_EQ(v.at("LIST_OFFERED"), "1");
}

TEST_F(CorebaseSchema, CreateContactStoresThePersonAsTextAndPrintsJoinIt) {
  const auto v = values(
      "INSERT INTO AP (ADRESS_ID, VORNAME) VALUES (5, 'Eva');\n"
      "EXECUTE PROCEDURE CREATECONTACT 5, 1, 1, '2024-05-02 10:30:00', '2024-05-02', 1,\n"
      "  'Telefonat', 'Erledigt', 'Angebot', 'Inhalt', -1;\n"
      "EXECUTE PROCEDURE CREATECONTACT 5, 1, -1, '2024-05-03 09:00:00', '2024-05-03', 0,\n"
      "  'Brief', 'Erledigt', 'Info', 'abcdef', 3;\n"
      "INSERT INTO KONTAKT (ADRESS_ID, GESPROCHENMIT) VALUES (5, '');\n"
      "SELECT GESPROCHENMIT AS WITH_PERSON, CAST(KONTAKTINHALT AS VARCHAR(20)) AS FULL_TEXT,\n"
      "       KONTAKTDATUM AS CONTACT_DAY FROM KONTAKT WHERE KONTAKT_ID = 1;\n"
      "SELECT COALESCE(GESPROCHENMIT, 'none') AS WITHOUT_PERSON,\n"
      "       CAST(KONTAKTINHALT AS VARCHAR(20)) AS CUT_TEXT, ICHISTORY AS STAMP\n"
      "  FROM KONTAKT WHERE KONTAKT_ID = 2;\n"
      "SELECT COALESCE(GESPROCHENMIT, 'none') AS TYPED_EMPTY FROM KONTAKT WHERE KONTAKT_ID = 3;\n"
      "SELECT COUNT(*) AS JOINED FROM KONTAKT K, AP A WHERE K.GESPROCHENMIT = A.AP_ID;\n"
      "EXECUTE PROCEDURE GETKONTAKTID;");
  EXPECT_EQ(v.at("WITH_PERSON"), "1");
  EXPECT_EQ(v.at("FULL_TEXT"), "Inhalt");
  EXPECT_EQ(v.at("CONTACT_DAY"), "2024-05-02");
  EXPECT_EQ(v.at("WITHOUT_PERSON"), "none");
  EXPECT_EQ(v.at("CUT_TEXT"), "abc");
  EXPECT_TRUE(v.at("STAMP").startsWith("2024-05-03 09:00:00"));
  EXPECT_EQ(v.at("TYPED_EMPTY"), "none");
  EXPECT_EQ(v.at("JOINED"), "1");
  EXPECT_EQ(v.at("CONTACTID"), "2");
  EXPECT_EQ(v.at("KONTAKTID"), "3");
}

TEST_F(CorebaseSchema, NameAndContactPersonReadersFindTheirRows) {
  const auto v = values(
      "INSERT INTO AP (ADRESS_ID, VORNAME, PRIOR) VALUES (7, 'Anna', 'N');\n"
      "INSERT INTO AP (ADRESS_ID, VORNAME, PRIOR, USEGEBURTSTAG) VALUES (7, 'Bert', '1', 1);\n"
      "INSERT INTO AP (ADRESS_ID, VORNAME, PRIOR) VALUES (7, 'Carl', '1');\n"
      "EXECUTE PROCEDURE GETAPINFOEXT 7, '1';");
  EXPECT_EQ(v.at("COUNTAP"), "2");
  EXPECT_EQ(v.at("APID"), "2");  // the first person of that priority
  EXPECT_EQ(v.at("VORNAME"), "Bert");
  EXPECT_EQ(v.at("USEGEBURTSTAG"), "1");

  const auto none = values("EXECUTE PROCEDURE GETAPINFOEXT 8, '1';");
  EXPECT_EQ(none.at("COUNTAP"), "0");
  EXPECT_EQ(none.at("APID"), "<null>");

  const auto person = values(
      "INSERT INTO AP (AP_ID, ADRESS_ID, VORNAME, NACHNAME, GESCHLECHT) VALUES (50, 7, 'Eva', 'Berg', 1);\n"
      "EXECUTE PROCEDURE GETAPNAME 50;");
  EXPECT_EQ(person.at("NAME1"), "Eva");
  EXPECT_EQ(person.at("NAME2"), "Berg");
  EXPECT_EQ(person.at("ANREDE"), "1");

  const auto address = values(
      "INSERT INTO ADRESSE (ADRESS_ID, FIRMA, FIRMA2, TYP) VALUES (7, 'Max', 'Muster', 1);\n"
      "EXECUTE PROCEDURE GETADRESSNAME 7;");
  EXPECT_EQ(address.at("NAME1"), "Max");
  EXPECT_EQ(address.at("NAME2"), "Muster");
  EXPECT_EQ(address.at("TYP"), "1");
}

TEST_F(CorebaseSchema, WritingProceduresStoreTheirValues) {
  const auto v = values(
      "EXECUTE PROCEDURE CREATEENGAGING 3, -1, 8, '2024-06-01', '10:30:00', 'Anrufen', 0, 0,\n"
      "  2, '2024-05-20', '09:00:00', '2024-06-01', '11:00:00', NULL, NULL;\n"
      "SELECT ADRESS_IDV AS T_ADDRESS, INHABER AS T_OWNER, CREATOR AS T_CREATOR,\n"
      "       VISITED AS T_UNREAD, BETREFF AS T_SUBJECT, ENDTIME AS T_END FROM TERMIN;\n"
      "EXECUTE PROCEDURE CREATETEMPLATE 'Brief', 'Standard', NULL, 1, 'brief.doc',\n"
      "  'Vertrieb', NULL, 'Angebote', NULL, NULL, 'de';\n"
      "SELECT BEZEICHNUNG AS V_NAME, O1 AS V_O1, COALESCE(O2, 'null') AS V_O2, O3 AS V_O3,\n"
      "       LSCHEME AS V_LANGUAGE, VORLAGE_ID AS V_ID FROM DOCSVORLAGEN;\n"
      "SELECT GEN_ID(DOCS_GEN, 0) AS V_GENERATOR FROM RDB$DATABASE;\n"
      "INSERT INTO ORDERS (ORDER_ID, ADRESS_ID) VALUES (GEN_ID(ORDERS_GEN, 1), 3);\n"
      "EXECUTE PROCEDURE SETAUFTRAGKONTAKTID 1, 77;\n"
      "SELECT KONTAKT_ID AS O_CONTACT FROM ORDERS WHERE ORDER_ID = 1;\n"
      "EXECUTE PROCEDURE GETORDERID;\n"
      "EXECUTE PROCEDURE CREATEVELMDOC 12, 5, 'a.doc', 'Brief', NULL, 1, 'k';\n"
      "EXECUTE PROCEDURE UPDATEVELMDOC 1, 12, 5, 'a2.doc', 'Brief neu', NULL, 0, 'k';\n"
      "SELECT FILENAME AS D_FILE, DESCR AS D_DESCR, COMPRESSED AS D_COMPRESSED,\n"
      "       ENCRYPTCODE AS D_CODE FROM VELMDOCS WHERE DOCID = 1;");
  EXPECT_EQ(v.at("T_ADDRESS"), "3");
  EXPECT_EQ(v.at("T_OWNER"), "8");
  EXPECT_EQ(v.at("T_CREATOR"), "2");
  EXPECT_EQ(v.at("T_UNREAD"), "1");
  EXPECT_EQ(v.at("T_SUBJECT"), "Anrufen");
  EXPECT_TRUE(v.at("T_END").startsWith("11:00:00"));
  EXPECT_EQ(v.at("V_NAME"), "Brief");
  EXPECT_EQ(v.at("V_O1"), "Vertrieb");
  EXPECT_EQ(v.at("V_O2"), "null");
  EXPECT_EQ(v.at("V_O3"), "Angebote");
  EXPECT_EQ(v.at("V_LANGUAGE"), "de");
  EXPECT_EQ(v.at("V_ID"), v.at("V_GENERATOR"));
  EXPECT_EQ(v.at("O_CONTACT"), "77");
  EXPECT_EQ(v.at("ORDERID"), "1");
  EXPECT_EQ(v.at("D_FILE"), "a2.doc");
  EXPECT_EQ(v.at("D_DESCR"), "Brief neu");
  EXPECT_EQ(v.at("D_COMPRESSED"), "0");
  EXPECT_EQ(v.at("D_CODE"), "k");
}

TEST_F(CorebaseSchema, DeletingProceduresTakeTheirDependantsAndNothingElse) {
  const auto v = values(
      "EXECUTE PROCEDURE CREATEVELMDOC 12, 5, 'a.doc', 'Brief', NULL, 1, '';\n"
      "EXECUTE PROCEDURE CREATEVELMDOC -1, -1, 'g.dsk', 'Layout', NULL, 1, '';\n"
      "EXECUTE PROCEDURE DELETEALLVELMDOC -1;\n"
      "SELECT COUNT(*) AS AFTER_NONE FROM VELMDOCS;\n"
      "EXECUTE PROCEDURE DELETEALLVELMDOC 12;\n"
      "SELECT COUNT(*) AS AFTER_CONTACT FROM VELMDOCS;\n"
      "INSERT INTO COMPLIANT (COMPLIANT_ID) VALUES (4);\n"
      "INSERT INTO OBJLINKZ (OBJZID, LINK1_ID, WERT) VALUES (1, 4, 'kaputt');\n"
      "INSERT INTO OBJLINKZ (OBJZID, LINK1_ID, WERT) VALUES (2, 4, '0301234');\n"
      "EXECUTE PROCEDURE DELETECOMPLIANT 4;\n"
      "SELECT COUNT(*) AS COMPLAINTS FROM COMPLIANT;\n"
      "SELECT COUNT(*) AS LINKS FROM OBJLINKZ;\n"
      "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, EIGENSCHAFT_NAME) VALUES (9, 'F');\n"
      "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, EIGENSCHAFT_NAME) VALUES (10, 'G');\n"
      "INSERT INTO EVALUE (EIGENSCHAFT_ID, WERT) VALUES (9, 'x');\n"
      "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (9, 1, 'x');\n"
      "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (10, 1, 'y');\n"
      "INSERT INTO VADREIG (EIGENSCHAFT_ID, ADRESS_ID, WERT) VALUES (9, 1, 'x');\n"
      "EXECUTE PROCEDURE DELETEEIGENSCHAFT 9;\n"
      "SELECT (SELECT COUNT(*) FROM EIGENSCHAFT) + (SELECT COUNT(*) FROM EVALUE)\n"
      "     + (SELECT COUNT(*) FROM FIELDVALS) + (SELECT COUNT(*) FROM VADREIG) AS LEFT_ROWS\n"
      "  FROM RDB$DATABASE;");
  EXPECT_EQ(v.at("AFTER_NONE"), "2");
  EXPECT_EQ(v.at("AFTER_CONTACT"), "1");
  EXPECT_EQ(v.at("COMPLAINTS"), "0");
  EXPECT_EQ(v.at("LINKS"), "1");
  EXPECT_EQ(v.at("LEFT_ROWS"), "2");  // field 10 and its value
}

TEST_F(CorebaseSchema, RenamingAnAddressTypeRenamesItsUsers) {
  const auto v = values(
      "INSERT INTO ADRESSE (FIRMA, ADRART) VALUES ('A', 'Kunde');\n"
      "INSERT INTO ADRESSE (FIRMA, ADRART) VALUES ('B', 'Lieferant');\n"
      "INSERT INTO AP (ADRESS_ID, APADRART) VALUES (1, 'Kunde');\n"
      "EXECUTE PROCEDURE ADRART_UPDATE 'Vertragskunde', 'Kunde';\n"
      "SELECT ADRART AS FIRST_TYPE FROM ADRESSE WHERE FIRMA = 'A';\n"
      "SELECT ADRART AS OTHER_TYPE FROM ADRESSE WHERE FIRMA = 'B';\n"
      "SELECT APADRART AS PERSON_TYPE FROM AP;");
  EXPECT_EQ(v.at("FIRST_TYPE"), "Vertragskunde");
  EXPECT_EQ(v.at("OTHER_TYPE"), "Lieferant");
  EXPECT_EQ(v.at("PERSON_TYPE"), "Vertragskunde");
}

TEST_F(CorebaseSchema, DataFieldGroupsAreCopiedOnceToAnotherAddress) {
  const QString setUp =
      "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, GRUPPE) VALUES (1, 'Technik');\n"
      "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_ID, GRUPPE) VALUES (2, 'Vertrieb');\n"
      "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (1, 10, 'Linux');\n"
      "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE) VALUES (2, 10, 'Nord');\n"
      "INSERT INTO VADREIG (EIGENSCHAFT_ID, ADRESS_ID, WERT, GRUPPE) VALUES (1, 10, 'Linux', 'Technik');\n"
      "EXECUTE PROCEDURE EXISTSFIELDVALS 20, 'Technik';\n"
      "EXECUTE PROCEDURE COPYFIELDVALS 10, 20, 'Technik';\n";
  const auto v = values(setUp +
                        "SELECT FVALUE AS COPIED FROM FIELDVALS WHERE REF_ID = 20;\n"
                        "SELECT WERT AS COPIED_VIEW FROM VADREIG WHERE ADRESS_ID = 20;\n"
                        "SELECT COUNT(*) AS SOURCE_KEPT FROM FIELDVALS WHERE REF_ID = 10;");
  EXPECT_EQ(v.at("RESCOUNT"), "0");
  EXPECT_EQ(v.at("COPIED"), "Linux");
  EXPECT_EQ(v.at("COPIED_VIEW"), "Linux");
  EXPECT_EQ(v.at("SOURCE_KEPT"), "2");

  // The target now holds the group: counting finds it, copying again fails.
  const IsqlResult again = sql("EXECUTE PROCEDURE EXISTSFIELDVALS 20, 'Technik';\n"
                               "EXECUTE PROCEDURE COPYFIELDVALS 10, 20, 'Technik';");
  EXPECT_TRUE(again.out.contains(QRegularExpression("RESCOUNT\\s+1"))) << again.out.toStdString();
  EXPECT_TRUE(again.err.contains("FIELDVALS_VALUE_KEY")) << again.err.toStdString();
}

}  // namespace
