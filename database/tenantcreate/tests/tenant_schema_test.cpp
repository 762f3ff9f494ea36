// The tables of a tenant made from the shipped creation script, as the
// database's own system tables describe them, and what the database fills
// in on insert (keys, defaults, trigger rules).
#include "tenant_fixture.h"

#include <QStringList>

#include <map>
#include <set>
#include <utility>

namespace velmora::database {
namespace {

// Every table with the columns the program reads and writes, and their types.
// Where the program leaves a type open, the type is the script's documented
// choice.
using ColumnTypes = std::vector<std::pair<const char*, const char*>>;
const std::map<QString, ColumnTypes>& expectedTables() {
  static const std::map<QString, ColumnTypes> tables = {
      {"KVRKEY", {{"VERSIONINFO", "VARCHAR(20)"}}},
      {"ADRESSE", {{"ADRESS_ID", "INTEGER"},     {"NUMMER", "VARCHAR(200)"},  {"SERVICENUMMER", "INTEGER"},
                   {"FIRMA", "VARCHAR(200)"},    {"FIRMA2", "VARCHAR(200)"},  {"STRASSE", "VARCHAR(200)"},
                   {"PLZ", "VARCHAR(200)"},      {"ORT", "VARCHAR(200)"},     {"LAND", "VARCHAR(200)"},
                   {"REGION", "VARCHAR(200)"},   {"TELEFON", "VARCHAR(200)"}, {"TELEFAX", "VARCHAR(200)"},
                   {"HANDY", "VARCHAR(200)"},    {"EMAIL", "VARCHAR(200)"},   {"INTERNET", "VARCHAR(200)"},
                   {"BRANCHE", "INTEGER"},       {"ADRART", "VARCHAR(100)"},  {"DATUM", "DATE"},
                   {"UPDATED", "DATE"},          {"SPERRE", "SMALLINT"},      {"SPERRE_AUTHORITY", "SMALLINT"},
                   {"TELEFONAKTION", "INTEGER"}, {"TYP", "INTEGER"},          {"FORECAST", "INTEGER"}}},
      {"AP", {{"AP_ID", "INTEGER"},           {"ADRESS_ID", "INTEGER"},
              {"VORNAME", "VARCHAR(100)"},    {"NACHNAME", "VARCHAR(100)"},
              {"TITEL", "VARCHAR(20)"},       {"GESCHLECHT", "SMALLINT"},
              {"POSI", "VARCHAR(100)"},       {"APABTEILUNG", "VARCHAR(250)"},
              {"DURCHWAHL", "VARCHAR(100)"},  {"APTELEFAX", "VARCHAR(100)"},
              {"APHANDY", "VARCHAR(100)"},    {"APEMAIL", "VARCHAR(100)"},
              {"APINTERNET", "VARCHAR(100)"}, {"ZUERREICHEN", "VARCHAR(100)"},
              {"GEBURTSTAG", "DATE"},         {"USEGEBURTSTAG", "SMALLINT"},
              {"PRIOR", "CHAR(1)"},           {"APFIRMA", "VARCHAR(100)"},
              {"APADRART", "VARCHAR(100)"},   {"APSTR", "VARCHAR(100)"},
              {"APPLZ", "VARCHAR(100)"},      {"APORT", "VARCHAR(100)"},
              {"APPRVTEL", "VARCHAR(250)"},   {"APPRVFAX", "VARCHAR(250)"},
              {"APPRVEMAIL", "VARCHAR(250)"}, {"APPRVHOBBY", "VARCHAR(250)"},
              {"VERTRETER", "VARCHAR(100)"},  {"APVSTR", "VARCHAR(250)"},
              {"APVPLZ", "VARCHAR(250)"},     {"APVORT", "VARCHAR(250)"},
              {"APVTEL", "VARCHAR(250)"},     {"APVFAX", "VARCHAR(250)"},
              {"APVEMAIL", "VARCHAR(250)"},   {"APVNOTE", "VARCHAR(250)"},
              {"APMEM", "BLOB TEXT"},         {"SERVICENUMMER", "INTEGER"}}},
      {"KONTAKT",
       {{"KONTAKT_ID", "INTEGER"},
        {"ADRESS_ID", "INTEGER"},
        {"KONTAKTDATUM", "DATE"},
        {"KONTAKTART", "VARCHAR(100)"},
        {"KONTAKTINHALT", "BLOB TEXT"},
        {"GESPROCHENMIT", "VARCHAR(200)"},
        {"ERGEBNIS", "VARCHAR(20)"},
        {"GRUND", "VARCHAR(200)"},
        {"APERREICHT", "SMALLINT"},
        {"TELEFONKONTAKTER", "INTEGER"},
        {"CREATED", "DATE"},
        {"UPDATED", "DATE"},
        {"OBJECTTYP", "VARCHAR(50)"},
        {"ICHISTORY", "TIMESTAMP"}}},
      {"TERMIN",
       {{"TERMIN_UD", "INTEGER"},
        {"ADRESS_IDV", "INTEGER"},
        {"AP", "INTEGER"},
        {"DATUM", "DATE"},
        {"UHRZEIT", "TIME"},
        {"USETIME", "SMALLINT"},
        {"ART", "SMALLINT"},
        {"BETREFF", "VARCHAR(200)"},
        {"BESCHREIBUNG", "BLOB TEXT"},
        {"INHABER", "INTEGER"},
        {"CREATOR", "INTEGER"},
        {"CREATED", "DATE"},
        {"CREATEDTIME", "TIME"},
        {"VISITED", "SMALLINT"},
        {"ENDDATE", "DATE"},
        {"ENDTIME", "TIME"},
        {"EXT1", "BLOB"},
        {"EXT2", "BLOB"},
        {"EXT3", "VARCHAR(255)"},
        {"EXT4", "VARCHAR(255)"}}},
      {"BANK",
       {{"BANK_ID", "INTEGER"},
        {"ADRESS_ID", "INTEGER"},
        {"KREDITART", "SMALLINT"},
        {"GELDINSTITUT", "VARCHAR(200)"},
        {"BLZ", "VARCHAR(200)"},
        {"KONTO", "VARCHAR(200)"},
        {"LASTSCHRIFT", "SMALLINT"},
        {"KREDITKARTE_ANBIETER", "VARCHAR(200)"},
        {"KREDITKARTE_NUMMER", "VARCHAR(200)"},
        {"KREDITKARTE_STRASSE", "VARCHAR(200)"},
        {"KREDITKARTE_ABLAUF", "VARCHAR(200)"},
        {"KREDITKARTE_ABLAUF_JAHR", "VARCHAR(200)"}}},
      {"COMPLIANT",
       {{"COMPLIANT_ID", "INTEGER"},
        {"KONTAKT_ID", "INTEGER"},
        {"ADRESS_ID", "INTEGER"},
        {"PRODUKT", "VARCHAR(255)"},
        {"ERGEBNIS", "VARCHAR(255)"},
        {"VERMERK", "BLOB TEXT"},
        {"DATUM", "DATE"},
        {"SYEAR", "INTEGER"},
        {"SMONTH", "INTEGER"},
        {"SWEEK", "INTEGER"},
        {"MITARBEITER", "INTEGER"}}},
      {"ORDERS",
       {{"ORDER_ID", "INTEGER"},
        {"ORDERNO", "INTEGER"},
        {"KONTAKT_ID", "INTEGER"},
        {"ADRESS_ID", "INTEGER"},
        {"DATUM", "DATE"},
        {"USER_ID", "INTEGER"},
        {"PRODUKT", "VARCHAR(255)"},
        {"MENGE", "NUMERIC(9,3)"},
        {"PREISEINHEIT", "NUMERIC(9,4)"},
        {"BETRAG", "NUMERIC(9,2)"},
        {"VERMERKE", "BLOB TEXT"},
        {"STATUS", "VARCHAR(200)"},
        {"SYEAR", "INTEGER"},
        {"SMONTH", "INTEGER"},
        {"SWEEK", "INTEGER"}}},
      {"BRANCHE", {{"BRANCHE_ID", "INTEGER"}, {"BRANCHE", "VARCHAR(200)"}, {"BESCHREIBUNG", "VARCHAR(100)"}}},
      {"ADRART", {{"ADRART_ID", "INTEGER"}, {"ADRARTBEZ", "VARCHAR(100)"}}},
      {"WORKER",
       {{"MITARBEITER_ID", "INTEGER"},
        {"NAME", "VARCHAR(200)"},
        {"VORNAME", "VARCHAR(200)"},
        {"ABTEILUNG", "VARCHAR(200)"},
        {"CODE", "VARCHAR(128)"},
        {"USERGROUP", "INTEGER"},
        {"ANSCHRIFT", "BLOB TEXT"},
        {"TELEFON", "VARCHAR(200)"},
        {"TELEFAX", "VARCHAR(200)"},
        {"STATUS", "VARCHAR(200)"},
        {"LEV", "VARCHAR(100)"},
        {"JOBTITLE", "VARCHAR(255)"},
        {"ADRESSE", "VARCHAR(255)"},
        {"ADRDESS_ID", "INTEGER"}}},
      {"AKTION",
       {{"AKTION_ID", "INTEGER"},
        {"AKTION_NAME", "VARCHAR(80)"},
        {"SQL", "BLOB TEXT"},
        {"CNTSQL", "BLOB TEXT"},
        {"FIELDVALS", "BLOB"},
        {"CREATED", "DATE"},
        {"UPDATED", "DATE"},
        {"LISTART", "SMALLINT"},
        {"MITARBEITER", "INTEGER"},
        {"AKLIST", "SMALLINT"}}},
      {"DOCSVORLAGEN",
       {{"VORLAGE_ID", "INTEGER"},
        {"BEZEICHNUNG", "VARCHAR(100)"},
        {"BESCHREIBUNG", "VARCHAR(100)"},
        {"RTFTEXT", "BLOB"},
        {"WORDFILE", "VARCHAR(300)"},
        {"STD", "SMALLINT"},
        {"O1", "VARCHAR(255)"},
        {"O2", "VARCHAR(255)"},
        {"O3", "VARCHAR(255)"},
        {"O4", "VARCHAR(255)"},
        {"O5", "VARCHAR(255)"},
        {"LSCHEME", "VARCHAR(2)"}}},
      {"PRODUKT", {{"PRODUKT_ID", "INTEGER"}, {"PRODUKTNAME", "VARCHAR(255)"}, {"PREISJEEINHEIT", "NUMERIC(9,4)"}}},
      {"RELATIONSHIP",
       {{"RELATIONSHIP_ID", "INTEGER"},
        {"ID1", "INTEGER"},
        {"ID2", "INTEGER"},
        {"ID3", "INTEGER"},
        {"RELSHIP", "VARCHAR(255)"},
        {"CHAIN", "INTEGER"},
        {"PERSONNAME", "VARCHAR(250)"}}},
      {"OBJLINKZ",
       {{"OBJ_ID", "INTEGER"},
        {"OBJZID", "INTEGER"},
        {"LINK1_ID", "INTEGER"},
        {"LINK2_ID", "INTEGER"},
        {"WERT", "VARCHAR(255)"}}},
      {"STRINGS",
       {{"STR_ID", "INTEGER"},
        {"OBJECT", "INTEGER"},
        {"ID", "INTEGER"},
        {"STR1", "VARCHAR(255)"},
        {"STR2", "VARCHAR(255)"},
        {"STRDATA", "BLOB"}}},
      {"EIGENSCHAFT",
       {{"EIGENSCHAFT_ID", "INTEGER"},
        {"EIGENSCHAFT_NAME", "VARCHAR(200)"},
        {"BESCHREIBUNG", "VARCHAR(200)"},
        {"EART", "SMALLINT"},
        {"GRUPPE", "VARCHAR(200)"},
        {"DROPDWN", "INTEGER"},
        {"PUBLICFLD", "INTEGER"}}},
      {"EVALUE", {{"EVALUE_ID", "INTEGER"}, {"EIGENSCHAFT_ID", "INTEGER"}, {"WERT", "VARCHAR(200)"}}},
      {"FIELDVALS",
       {{"FIELD_ID", "INTEGER"},
        {"EIGENSCHAFT_ID", "INTEGER"},
        {"REF_ID", "INTEGER"},
        {"FVALUE", "VARCHAR(200)"},
        {"FTYPE", "INTEGER"},
        {"FSERIE", "INTEGER"}}},
      {"VADREIG",
       {{"VERBINDUNG_ID", "INTEGER"},
        {"ADRESS_ID", "INTEGER"},
        {"EIGENSCHAFT_ID", "INTEGER"},
        {"WERT", "VARCHAR(200)"},
        {"GRUPPE", "VARCHAR(200)"}}},
      {"VELMDOCS",
       {{"DOCID", "INTEGER"},
        {"ID2", "INTEGER"},
        {"ID3", "INTEGER"},
        {"DESCR", "VARCHAR(500)"},
        {"FILENAME", "VARCHAR(1000)"},
        {"CONTENT", "BLOB"},
        {"ENCRYPTCODE", "VARCHAR(255)"},
        {"COMPRESSED", "INTEGER"}}},
  };
  return tables;
}

// One column as the system tables describe it.
struct SchemaColumn {
  QString type;
  QString collation;
  int position = -1;
};

// The SQL type of a column from RDB$FIELDS (type, sub type, character
// length, precision, scale).
QString typeName(int type, int subType, int length, int precision, int scale) {
  switch (type) {
    case 7: return QStringLiteral("SMALLINT");
    case 8:
      if (subType == 0) return QStringLiteral("INTEGER");
      return QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale);
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 14: return QStringLiteral("CHAR(%1)").arg(length);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(length);
    case 261: return subType == 1 ? QStringLiteral("BLOB TEXT") : QStringLiteral("BLOB");
    default: return QStringLiteral("type %1").arg(type);
  }
}

class TenantSchema : public TenantTest {
 protected:
  // "TABLE.COLUMN" -> column, for every column of every user table.
  std::map<QString, SchemaColumn> describeColumns() {
    db::Transaction reader(connection);
    db::Statement query(
        reader, QStringLiteral(
                    "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION,"
                    "       F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, 0),"
                    "       COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(F.RDB$FIELD_SCALE, 0),"
                    "       TRIM(C.RDB$COLLATION_NAME)"
                    "  FROM RDB$RELATION_FIELDS RF"
                    "  JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME"
                    "  JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                    "  LEFT JOIN RDB$COLLATIONS C ON C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID"
                    "       AND C.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID)"
                    " WHERE R.RDB$SYSTEM_FLAG = 0 AND R.RDB$VIEW_BLR IS NULL"));
    db::Cursor rows = query.openCursor();
    std::map<QString, SchemaColumn> columns;
    while (rows.fetch()) {
      const QString name = rows.value(0).toString() + QLatin1Char('.') + rows.value(1).toString();
      columns[name] = {typeName(rows.value(3).toInt(), rows.value(4).toInt(), rows.value(5).toInt(),
                                rows.value(6).toInt(), rows.value(7).toInt()),
                       rows.value(8).toString(), rows.value(2).toInt()};
    }
    return columns;
  }
};

TEST_F(TenantSchema, TablesHaveTheColumnsAndTypesTheProgramUses) {
  const std::map<QString, SchemaColumn> columns = describeColumns();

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

TEST_F(TenantSchema, TextThatUsersSortIsCollatedGerman) {
  const std::map<QString, SchemaColumn> columns = describeColumns();
  for (const char* name : {"ADRESSE.FIRMA", "ADRESSE.FIRMA2", "ADRESSE.STRASSE", "ADRESSE.PLZ", "ADRESSE.ORT",
                           "AP.VORNAME", "AP.NACHNAME", "KONTAKT.KONTAKTART", "AKTION.AKTION_NAME",
                           "EIGENSCHAFT.EIGENSCHAFT_NAME", "STRINGS.STR1", "WORKER.NAME", "WORKER.VORNAME"}) {
    SCOPED_TRACE(name);
    const auto found = columns.find(QLatin1String(name));
    ASSERT_NE(found, columns.end());
    EXPECT_EQ(found->second.collation, QLatin1String("DE_DE"));
  }
}

// Readers of AP rely on the column order: the 21 columns after AP_ID end with
// TITEL, and APMEM is the 35th column.
TEST_F(TenantSchema, ContactPersonColumnsKeepTheirOrder) {
  const std::map<QString, SchemaColumn> columns = describeColumns();
  EXPECT_EQ(columns.at("AP.AP_ID").position, 0);
  EXPECT_EQ(columns.at("AP.ADRESS_ID").position, 1);
  EXPECT_EQ(columns.at("AP.TITEL").position, 21);
  EXPECT_EQ(columns.at("AP.APMEM").position, 34);
}

// No built-in login: the only user is the administrator the creation was
// given.
TEST_F(TenantSchema, FreshTenantHasVersion3901AndOnlyTheChosenAdministrator) {
  EXPECT_EQ(committed("SELECT VERSIONINFO FROM KVRKEY"), db::Value("3901"));
  EXPECT_EQ(committed("SELECT COUNT(*) FROM KVRKEY"), db::Value(1));
  EXPECT_EQ(committed("SELECT COUNT(*) FROM WORKER"), db::Value(1));
  EXPECT_EQ(committed("SELECT NAME FROM WORKER"), db::Value(database::testing::testAdministrator().Name));
}

// An insert that leaves the key out (or, for the tables whose client takes
// the key first, fetches it from the generator itself) gets the generator's
// next value; a deleted row's key is never handed out again.
struct KeyCase {
  const char* table;
  const char* insert;  // RETURNING the key
  const char* generator;
  std::int64_t firstKey;  // in a fresh tenant (the administrator has WORKER's first)
};

const KeyCase kKeyCases[] = {
    {"ADRESSE", "INSERT INTO ADRESSE (FIRMA) VALUES ('A') RETURNING ADRESS_ID", "ADRESSE_GEN", 1},
    {"AP", "INSERT INTO AP (AP_ID, ADRESS_ID) VALUES (GEN_ID(APID_GEN, 1), 1) RETURNING AP_ID", "APID_GEN", 1},
    {"KONTAKT", "INSERT INTO KONTAKT (ADRESS_ID) VALUES (1) RETURNING KONTAKT_ID", "KONTAKT_GEN", 1},
    {"TERMIN", "INSERT INTO TERMIN (ADRESS_IDV) VALUES (1) RETURNING TERMIN_UD", "TERMIN_GEN", 1},
    {"BANK", "INSERT INTO BANK (ADRESS_ID) VALUES (1) RETURNING BANK_ID", "BANK_GEN", 1},
    {"COMPLIANT", "INSERT INTO COMPLIANT (ADRESS_ID) VALUES (1) RETURNING COMPLIANT_ID", "COMPLIANT_GEN", 1},
    {"ORDERS", "INSERT INTO ORDERS (ORDER_ID, ADRESS_ID) VALUES (GEN_ID(ORDERS_GEN, 1), 3) RETURNING ORDER_ID",
     "ORDERS_GEN", 1},
    {"BRANCHE", "INSERT INTO BRANCHE (BRANCHE) VALUES ('Handel') RETURNING BRANCHE_ID", "BRANCHEID_GEN", 1},
    {"ADRART", "INSERT INTO ADRART (ADRARTBEZ) VALUES ('Kunde') RETURNING ADRART_ID", "ADRART_GEN", 1},
    {"WORKER", "INSERT INTO WORKER (NAME) VALUES ('Zweiter') RETURNING MITARBEITER_ID", "WOKER_GEN", 2},
    {"AKTION", "INSERT INTO AKTION (AKTION_NAME) VALUES ('L') RETURNING AKTION_ID", "AKTION_GEN", 1},
    {"DOCSVORLAGEN", "INSERT INTO DOCSVORLAGEN (BEZEICHNUNG) VALUES ('T') RETURNING VORLAGE_ID", "DOCS_GEN", 1},
    {"PRODUKT", "INSERT INTO PRODUKT (PRODUKTNAME) VALUES ('P') RETURNING PRODUKT_ID", "PRODUKT_GEN", 1},
    {"RELATIONSHIP", "INSERT INTO RELATIONSHIP (ID1) VALUES (1) RETURNING RELATIONSHIP_ID", "RELID_GEN", 1},
    {"OBJLINKZ", "INSERT INTO OBJLINKZ (OBJZID) VALUES (2) RETURNING OBJ_ID", "OBJLINKZ_GEN", 1},
    {"STRINGS", "INSERT INTO STRINGS (OBJECT) VALUES (1) RETURNING STR_ID", "STR_GEN", 1},
    {"EIGENSCHAFT", "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME) VALUES ('F') RETURNING EIGENSCHAFT_ID",
     "EIGENSCHAFT_GEN", 1},
    {"EVALUE", "INSERT INTO EVALUE (WERT) VALUES ('x') RETURNING EVALUE_ID", "EVALUE_GEN", 1},
    {"FIELDVALS", "INSERT INTO FIELDVALS (FVALUE) VALUES ('x') RETURNING FIELD_ID", "FIELDVALS_GEN", 1},
    {"VADREIG", "INSERT INTO VADREIG (WERT) VALUES ('x') RETURNING VERBINDUNG_ID", "VADREIG_GEN", 1},
    {"VELMDOCS", "INSERT INTO VELMDOCS (DESCR) VALUES ('d') RETURNING DOCID", "VELMDOCS_GEN", 1},
};

TEST_F(TenantSchema, KeysComeFromTheTablesGeneratorsAndAreNotReused) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.table);
    db::Statement insert(*work, QString::fromUtf8(c.insert));
    insert.execute();
    const std::int64_t first = insert.output(0).toInt64();
    EXPECT_EQ(first, c.firstKey);
    EXPECT_EQ(committed(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(c.generator)).toInt64(), first);
    const QString keyColumn = insert.column(0).name;
    db::Statement remove(*work, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(c.table, keyColumn));
    remove.setParam(0, db::Value(first));
    EXPECT_EQ(remove.execute(), 1);
    insert.execute();
    EXPECT_EQ(insert.output(0).toInt64(), first + 1);
  }
}

// What the database puts into a row that an insert leaves open or writes
// empty: column defaults and the rules of the insert triggers.
struct FilledCase {
  const char* label;
  const char* insert;  // RETURNING the one column looked at
  db::Value expected;
};

TEST_F(TenantSchema, InsertsGetTheSchemasDefaults) {
  const FilledCase cases[] = {
      {"a new address is marked new for marketing",
       "INSERT INTO ADRESSE (FIRMA) VALUES ('C') RETURNING SPERRE_AUTHORITY", db::Value(2)},
      {"a new list is a plain list", "INSERT INTO AKTION (AKTION_NAME) VALUES ('L') RETURNING LISTART", db::Value(0)},
      {"a new list is not offered at start", "INSERT INTO AKTION (AKTION_NAME) VALUES ('L') RETURNING AKLIST",
       db::Value(1)},
      {"an empty person of a contact is NULL",
       "INSERT INTO KONTAKT (ADRESS_ID, GESPROCHENMIT) VALUES (5, '') RETURNING GESPROCHENMIT", db::Value()},
      {"a data-field value's NULL type is 0",
       "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FTYPE) VALUES (1, 1, NULL) RETURNING FTYPE", db::Value(0)},
      {"a data-field value's series defaults to 0",
       "INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID) VALUES (2, 1) RETURNING FSERIE", db::Value(0)},
  };
  for (const FilledCase& c : cases) {
    SCOPED_TRACE(c.label);
    db::Statement insert(*work, QString::fromUtf8(c.insert));
    insert.execute();
    EXPECT_EQ(insert.output(0), c.expected);
  }
}

// Contact prints are ordered by ICHISTORY: a contact inserted without one
// gets the time of the insert, an emptied person stays NULL on update.
TEST_F(TenantSchema, ContactsGetATimeStampAndKeepAnEmptiedPersonNull) {
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  db::Statement insert(*work,
                       "INSERT INTO KONTAKT (ADRESS_ID, GESPROCHENMIT) VALUES (5, '7') "
                       "RETURNING KONTAKT_ID, ICHISTORY");
  insert.execute();
  const QDateTime stamp = insert.output(QStringLiteral("ICHISTORY")).toDateTime();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, QDateTime::currentDateTime().addSecs(1));

  db::Statement update(*work, "UPDATE KONTAKT SET GESPROCHENMIT = ' ' WHERE KONTAKT_ID = :ID");
  update.setParam(QStringLiteral("ID"), insert.output(0));
  EXPECT_EQ(update.execute(), 1);
  EXPECT_EQ(committed("SELECT GESPROCHENMIT FROM KONTAKT"), db::Value());
}

}  // namespace
}  // namespace velmora::database
