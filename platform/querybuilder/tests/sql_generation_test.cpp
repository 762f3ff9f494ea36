// The statements the builder writes for tables of conditions and result
// fields over the shipped selection model (plus one data field).
#include "platform/querybuilder/query_builder.h"
#include "platform/querybuilder/query_error.h"
#include "shipped_model.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>

namespace velmora::querybuilder {
namespace {

using testing::shippedModelWithDataField;

// The build function fills a fresh builder. Expected are the lines in statement order: SELECT,
// FROM, one per join, one per row of the main bracket, GROUP BY, ORDER BY. A clause with no
// content has no line.
struct SqlCase {
  const char* name;
  std::function<void(QueryBuilder&)> build;
  QStringList expected;  // the statement with literals, line by line
};

// A query without result fields is refused, so the cases about conditions start with this one.
void addressId(QueryBuilder& b) { b.addResultField(QStringLiteral("{ADRESS_ID}")); }

// These two stand above kCases because its initialiser reads them, and variables of one file are
// initialised in the order they are defined.
const QString kSelectId = QStringLiteral("SELECT ADRESSE.ADRESS_ID AS \"ADRESS_ID\"");
const QString kFrom = QStringLiteral("FROM ADRESSE");

const std::vector<SqlCase> kCases = {
    {"CompanyOrBracketAndZip",
     [](QueryBuilder& b) {
       addressId(b);
       // A bracket becomes one line in parentheses, while conditions directly in the main bracket
       // get a line each.
       Bracket& company = b.addSubBracket(b.mainBracket(), Logic::Or);
       b.addCondition(company, "Firma", "ContainsStr", "Meier");
       b.addCondition(company, "Firma2", "ContainsStr", "Meier");
       // "contains" and "ContainsStr" are different operators: the first minds case and becomes
       // LIKE, the second does not and becomes CONTAINING.
       b.addCondition(b.mainBracket(), "PLZ", "contains", "5");
     },
     {kSelectId, kFrom, "WHERE (ADRESSE.FIRMA CONTAINING 'Meier' OR ADRESSE.FIRMA2 CONTAINING 'Meier')",
      "AND ADRESSE.PLZ LIKE '%5%' ESCAPE '\\'"}},
    {"DisabledConditionsLeaveNoTrace",
     [](QueryBuilder& b) {
       addressId(b);
       // The first row is disabled, so WHERE has to move to the first row that is written; the
       // disabled last row must leave no AND behind.
       b.addCondition(b.mainBracket(), "Firma", "ContainsStr", "A").enabled = false;
       b.addCondition(b.mainBracket(), "PLZ", "Equal", "50667");
       b.addCondition(b.mainBracket(), "Ort", "Equal", "Köln").enabled = false;
     },
     {kSelectId, kFrom, "WHERE ADRESSE.PLZ = '50667'"}},
    {"BracketEmptiedByDisablingVanishes",
     [](QueryBuilder& b) {
       addressId(b);
       b.addCondition(b.mainBracket(), "PLZ", "StartsWith", "5");
       // The emptied bracket stands between two live rows: neither "()" nor a second AND may
       // remain.
       Bracket& company = b.addSubBracket(b.mainBracket(), Logic::Or);
       b.addCondition(company, "Firma", "ContainsStr", "x").enabled = false;
       b.addCondition(company, "Firma2", "ContainsStr", "x").enabled = false;
       b.addCondition(b.mainBracket(), "Ort", "Equal", "Köln");
     },
     {kSelectId, kFrom, "WHERE ADRESSE.PLZ STARTING WITH '5'", "AND ADRESSE.ORT = 'Köln'"}},
    {"DisabledBracketTakesItsConditionsAlong",
     [](QueryBuilder& b) {
       addressId(b);
       Bracket& inner = b.addSubBracket(b.mainBracket());
       b.addCondition(inner, "Ort", "Equal", "Bonn");
       // The condition itself is still enabled, but the bracket's flag covers it. With nothing
       // left to write, the WHERE line goes too.
       inner.enabled = false;
       b.addSubBracket(b.mainBracket(), Logic::Or);  // never filled
     },
     {kSelectId, kFrom}},
    {"NestedBracketsKeepTheirLogic",
     [](QueryBuilder& b) {
       addressId(b);
       // The main bracket's logic gives the word that opens each further line, here OR; the inner
       // brackets use their own.
       b.mainBracket().logic = Logic::Or;
       Bracket& outer = b.addSubBracket(b.mainBracket(), Logic::And);
       b.addCondition(outer, "PLZ", "StartsWith", "5");
       Bracket& cities = b.addSubBracket(outer, Logic::Or);
       b.addCondition(cities, "Ort", "Equal", "Köln");
       b.addCondition(cities, "Ort", "Equal", "Bonn");
       // A bracket with a single live condition is written without parentheses.
       Bracket& single = b.addSubBracket(outer, Logic::Or);
       b.addCondition(single, "Region", "Equal", "NRW");
       // An integer field takes its value without quotes, unlike the text fields above.
       b.addCondition(b.mainBracket(), "TELEFONAKTION", "Equal", "-1");
     },
     {kSelectId, kFrom,
      "WHERE (ADRESSE.PLZ STARTING WITH '5' AND (ADRESSE.ORT = 'Köln' OR ADRESSE.ORT = 'Bonn') AND ADRESSE.REGION = "
      "'NRW')",
      "OR ADRESSE.TELEFONAKTION = -1"}},
    {"ApostrophesAreDoubled",
     [](QueryBuilder& b) {
       addressId(b);
       // Every apostrophe is doubled, also those already in pairs: the two after Bau become four,
       // and the closing one makes five.
       b.addCondition(b.mainBracket(), "Firma", "Equal", "O'Neill's ''Bau''");
       // The leading apostrophe must not end the literal: the opening one and the doubled one give
       // three in a row, and the rest stays text.
       b.addCondition(b.mainBracket(), "Ort", "ContainsStr", "'; DELETE FROM ADRESSE; --");
     },
     {kSelectId, kFrom, "WHERE ADRESSE.FIRMA = 'O''Neill''s ''''Bau'''''",
      "AND ADRESSE.ORT CONTAINING '''; DELETE FROM ADRESSE; --'"}},
    {"DataFieldJoinsItsView",
     [](QueryBuilder& b) {
       addressId(b);
       // The label finds the field in E12. Its table is joined because a live condition uses it,
       // as an outer join by the link's kind.
       b.addCondition(b.mainBracket(), "(Marketing) Messe", "Equal", "Ja");
     },
     {kSelectId, kFrom, "LEFT OUTER JOIN E12 ON ADRESSE.ADRESS_ID = E12.ADRESS_ID", "WHERE E12.WERT = 'Ja'"}},
    {"ContactPersonConditionJoinsAp",
     [](QueryBuilder& b) {
       addressId(b);
       // AP and WORKER both have VORNAME; the earlier table in the model wins, so AP is joined.
       b.addCondition(b.mainBracket(), "Vorname", "ContainsStr", "Anna");
     },
     {kSelectId, kFrom, "LEFT OUTER JOIN AP ON ADRESSE.ADRESS_ID = AP.ADRESS_ID",
      "WHERE AP.VORNAME CONTAINING 'Anna'"}},
    {"DisabledContactPersonConditionJoinsNothing",
     [](QueryBuilder& b) {
       addressId(b);
       // Joins are collected from live conditions only, so AP must stay out although the row
       // remains in the query.
       b.addCondition(b.mainBracket(), "Nachname", "ContainsStr", "Berg").enabled = false;
       b.addCondition(b.mainBracket(), "Ort", "Equal", "Bonn");
     },
     {kSelectId, kFrom, "WHERE ADRESSE.ORT = 'Bonn'"}},
    {"CampaignSumGroupsByCampaign",
     [](QueryBuilder& b) {
       // Both fields ask for the same name and the second gets TELEFONAKTION2. GROUP BY lists the
       // bare column but not the one inside SUM, although both are marked Grouped.
       b.addResultField("SUM({TELEFONAKTION})", "TELEFONAKTION", Grouping::Grouped);
       b.addResultField("{TELEFONAKTION}", "TELEFONAKTION", Grouping::Grouped);
       b.addCondition(b.mainBracket(), "SPERRE", "Equal", "1");
     },
     {"SELECT SUM(ADRESSE.TELEFONAKTION) AS \"TELEFONAKTION\", ADRESSE.TELEFONAKTION AS \"TELEFONAKTION2\"", kFrom,
      "WHERE ADRESSE.SPERRE = 1", "GROUP BY ADRESSE.TELEFONAKTION"}},
    {"DistributionGroupsByUserOverContacts",
     [](QueryBuilder& b) {
       // The name after AS in the expression wins over the one passed as an argument.
       b.addResultField("COUNT({TELEFONAKTION}) AS CNT", "TELEFONAKTION", Grouping::Grouped);
       // Not marked Grouped, yet both columns must appear in GROUP BY because the query also has
       // an aggregate. WORKER is reached only over KONTAKT, so that table is joined first although
       // no field names it.
       b.addResultField("WORKER.VORNAME");
       b.addResultField("WORKER.NAME");
       b.addCondition(b.mainBracket(), "SPERRE", "Equal", "1");
     },
     {"SELECT COUNT(ADRESSE.TELEFONAKTION) AS \"CNT\", WORKER.VORNAME AS \"VORNAME\", WORKER.NAME AS \"NAME\"", kFrom,
      "LEFT OUTER JOIN KONTAKT ON ADRESSE.ADRESS_ID = KONTAKT.ADRESS_ID",
      "LEFT OUTER JOIN WORKER ON KONTAKT.TELEFONKONTAKTER = WORKER.MITARBEITER_ID", "WHERE ADRESSE.SPERRE = 1",
      "GROUP BY WORKER.VORNAME, WORKER.NAME"}},
    {"CountAloneNeedsNoGroupBy",
     [](QueryBuilder& b) {
       // With nothing but an aggregate there is no column to group by.
       b.addResultField("COUNT({ADRESS_ID})", "ACNT");
       b.addCondition(b.mainBracket(), "Ort", "Equal", "Bonn");
     },
     {"SELECT COUNT(ADRESSE.ADRESS_ID) AS \"ACNT\"", kFrom, "WHERE ADRESSE.ORT = 'Bonn'"}},
    {"ListFieldsRenameDuplicatesAndSort",
     [](QueryBuilder& b) {
       b.addResultField("{Firma}", {}, Grouping::Plain, SortOrder::Ascending);
       // The name is taken by the first field regardless of case, so this one becomes FIRMA2. In
       // the statement regular names appear in upper case, while "Geburtstag Ehefrau" with its
       // blank keeps its spelling.
       b.addResultField("{Firma2}", "Firma");
       b.addResultField("ADRESSE.ADRART", "ADRART");
       b.addResultField("{EMail}");
       // Sorting follows the order of the result fields and names the column, not the result name;
       // ascending writes no word of its own.
       b.addResultField("AP.APEMAIL", "EMail", Grouping::Plain, SortOrder::Descending);
       b.addResultField("{Geburtstag}", "Geburtstag Ehefrau");
       b.addResultField("AP.POSI", "Position");  // a reserved word
     },
     {"SELECT ADRESSE.FIRMA AS \"FIRMA\", ADRESSE.FIRMA2 AS \"FIRMA2\", ADRESSE.ADRART AS \"ADRART\", ADRESSE.EMAIL AS "
      "\"EMAIL\", "
      "AP.APEMAIL AS \"EMAIL2\", AP.GEBURTSTAG AS \"Geburtstag Ehefrau\", AP.POSI AS \"POSITION\"",
      kFrom, "LEFT OUTER JOIN AP ON ADRESSE.ADRESS_ID = AP.ADRESS_ID", "ORDER BY ADRESSE.FIRMA, AP.APEMAIL DESC"}},
    {"ValueOperatorsByFieldType",
     [](QueryBuilder& b) {
       addressId(b);
       // Both ways of typing a date are read, day first with dots and year first with hyphens, and
       // end up in the same form.
       b.addCondition(b.mainBracket(), "DATUM", "Between", "1.1.2026", "2026-12-31");
       // Blanks around a value are dropped and the empty piece between the two semicolons is
       // skipped, which leaves 3, 5 and 7, unquoted for the integer field.
       b.addCondition(b.mainBracket(), "Branche", "In", "3; 5;;7");
       b.addCondition(b.mainBracket(), "EMail", "IsNull");
       // A time typed without seconds is completed with ":00".
       b.addCondition(b.mainBracket(), "KONTAKT.ICHISTORY", "Less", "24.12.2026 18:30");
       // The dot groups thousands and the comma marks the decimals, so 1.234,50 is written as
       // 1234.50.
       b.addCondition(b.mainBracket(), "ORDERS.BETRAG", "GreaterEqual", "1.234,50");
     },
     {kSelectId, kFrom, "LEFT OUTER JOIN KONTAKT ON ADRESSE.ADRESS_ID = KONTAKT.ADRESS_ID",
      "LEFT OUTER JOIN ORDERS ON ADRESSE.ADRESS_ID = ORDERS.ADRESS_ID",
      "WHERE ADRESSE.DATUM BETWEEN DATE '2026-01-01' AND DATE '2026-12-31'", "AND ADRESSE.BRANCHE IN (3, 5, 7)",
      "AND ADRESSE.EMAIL IS NULL", "AND KONTAKT.ICHISTORY < TIMESTAMP '2026-12-24 18:30:00'",
      "AND ORDERS.BETRAG >= 1234.50"}},
    {"PatternOperatorsTakeWildcardsOnlyWhereMeant",
     [](QueryBuilder& b) {
       addressId(b);
       b.addCondition(b.mainBracket(), "Firma", "contains", "100%_\\");
       // "*" becomes "%" and "?" becomes "_", but a typed "_" is escaped: K*l_? turns into K%l\__
       // with a literal underscore before the wildcard.
       b.addCondition(b.mainBracket(), "Ort", "Like", "K*l_?");
       // CONTAINING knows no wildcards, so the "%" stays as typed and no ESCAPE follows.
       b.addCondition(b.mainBracket(), "PLZ", "ContainsStr", "5%");
     },
     {kSelectId, kFrom, "WHERE ADRESSE.FIRMA LIKE '%100\\%\\_\\\\%' ESCAPE '\\'",
      "AND ADRESSE.ORT LIKE 'K%l\\__' ESCAPE '\\'", "AND ADRESSE.PLZ CONTAINING '5%'"}},
};

class SqlGeneration : public ::testing::TestWithParam<SqlCase> {};

TEST_P(SqlGeneration, WritesTheStatement) {
  const Structure model = shippedModelWithDataField();
  QueryBuilder builder(model);
  GetParam().build(builder);
  const GeneratedSql sql = builder.generate(ValueMode::Literals);
  EXPECT_EQ(sql.sqlLines(), GetParam().expected) << sql.sql().toStdString();
  // With literals the values are in the text, so nothing may be left to bind.
  EXPECT_TRUE(sql.parameters.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SqlGeneration, ::testing::ValuesIn(kCases), velmora::testing::caseName);

// Parameters are numbered in the order their places appear in the text. Between takes two numbers,
// the disabled condition none, which gives P1 to P5 for four live conditions.
TEST(SqlGenerationParameters, ValuesBecomeNumberedTypedParameters) {
  const Structure model = shippedModelWithDataField();
  QueryBuilder b(model);
  addressId(b);
  Bracket& company = b.addSubBracket(b.mainBracket(), Logic::Or);
  b.addCondition(company, "Firma", "ContainsStr", "O'Neill");
  // The wildcards and the escaping belong to the bound value, "%50\%%", while ESCAPE stays in the
  // statement; the two have to fit together.
  b.addCondition(company, "Firma2", "contains", "50%");
  b.addCondition(b.mainBracket(), "TELEFONAKTION", "Equal", "-1");
  b.addCondition(b.mainBracket(), "DATUM", "Between", "01.01.2026", "31.12.2026");
  b.addCondition(b.mainBracket(), "Ort", "Equal", "Bonn").enabled = false;

  const GeneratedSql sql = b.generate(ValueMode::Parameters);
  EXPECT_EQ(sql.conditionLines,
            QStringList({"(ADRESSE.FIRMA CONTAINING :P1 OR ADRESSE.FIRMA2 LIKE :P2 ESCAPE '\\')",
                         "AND ADRESSE.TELEFONAKTION = :P3", "AND ADRESSE.DATUM BETWEEN :P4 AND :P5"}));
  // The loop below indexes the parameters by the expected list, so the count must be right first.
  ASSERT_EQ(sql.parameters.size(), 5u);
  const std::vector<std::pair<QString, QVariant>> expected = {
      {"P1", QString("O'Neill")}, {"P2", QString("%50\\%%")},  {"P3", qint64(-1)},
      {"P4", QDate(2026, 1, 1)},  {"P5", QDate(2026, 12, 31)},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sql.parameters[i].name, expected[i].first);
    EXPECT_EQ(sql.parameters[i].value, expected[i].second) << i;
    // QVariant compares numbers of different types by value, so an int -1 would pass the line
    // above; the type is checked separately.
    EXPECT_EQ(sql.parameters[i].value.metaType(), expected[i].second.metaType()) << i;
  }
}

// The parts join their lines with blanks: the select text runs up to the last join, the where text
// starts at WHERE.
TEST(SqlGenerationTexts, StoredListTextsComeFromTheParts) {
  const Structure model = shippedModelWithDataField();
  QueryBuilder b(model);
  addressId(b);
  b.addCondition(b.mainBracket(), "Vorname", "Equal", "Anna");
  b.addCondition(b.mainBracket(), "Ort", "Equal", "Bonn");
  const GeneratedSql sql = b.generate(ValueMode::Literals);
  EXPECT_EQ(sql.selectText(),
            QString(kSelectId + " FROM ADRESSE LEFT OUTER JOIN AP ON ADRESSE.ADRESS_ID = AP.ADRESS_ID"));
  EXPECT_EQ(sql.whereText(), "WHERE AP.VORNAME = 'Anna' AND ADRESSE.ORT = 'Bonn'");

  b.clearConditions();
  // Once the conditions are gone, no bare WHERE may remain.
  EXPECT_EQ(b.generate(ValueMode::Literals).whereText(), QString());
}

// The build function contains the call that has to throw. Some cases are refused while adding a
// row, others call generate() as well.
struct ErrorCase {
  const char* name;
  std::function<void(QueryBuilder&)> build;
};

const std::vector<ErrorCase> kErrors = {
    {"UnknownConditionField", [](QueryBuilder& b) { b.addCondition(b.mainBracket(), "Hobby", "Equal", "x"); }},
    {"UnknownQualifiedField",
     [](QueryBuilder& b) { b.addCondition(b.mainBracket(), "ADRESSE.FIRMA;DROP", "Equal", "x"); }},
    {"UnknownOperator", [](QueryBuilder& b) { b.addCondition(b.mainBracket(), "Firma", "Resembles", "x"); }},
    {"TextForAnIntegerField",
     [](QueryBuilder& b) {
       // Without a result field generate() would throw for that reason, and the case would pass
       // whatever became of the value.
       addressId(b);
       // The value of an integer field is written without quotes, so the whole text has to be a
       // number, not just its start.
       b.addCondition(b.mainBracket(), "TELEFONAKTION", "Equal", "1 OR 1=1");
       b.generate(ValueMode::Literals);
     }},
    {"ImpossibleDate",
     [](QueryBuilder& b) {
       addressId(b);
       // Well-formed, but February has no 31st. This case uses parameters: values are checked
       // there too, not just when written as literals.
       b.addCondition(b.mainBracket(), "DATUM", "Less", "31.02.2026");
       b.generate(ValueMode::Parameters);
     }},
    {"EmptyInList",
     [](QueryBuilder& b) {
       addressId(b);
       // Nothing is left once blanks and empty pieces are dropped, and "IN ()" is not valid SQL.
       b.addCondition(b.mainBracket(), "Branche", "In", " ; ");
       b.generate(ValueMode::Literals);
     }},
    {"NoResultFields", [](QueryBuilder& b) { b.generate(ValueMode::Literals); }},
    {"ResultFieldOutsideTheModel", [](QueryBuilder& b) { b.addResultField("ADRESSE.PASSWORT"); }},
    {"ResultFieldWithSqlOfItsOwn", [](QueryBuilder& b) { b.addResultField("{Firma} || (SELECT CODE FROM WORKER)"); }},
    {"ResultFieldUnknownFunction", [](QueryBuilder& b) { b.addResultField("LIST({Firma})"); }},
};

class SqlGenerationErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SqlGenerationErrors, AreRefused) {
  const Structure model = shippedModelWithDataField();
  QueryBuilder builder(model);
  // The exception must be a QueryError; another type fails the test, as does a build that goes
  // through.
  EXPECT_THROW(GetParam().build(builder), QueryError);
}

INSTANTIATE_TEST_SUITE_P(Table, SqlGenerationErrors, ::testing::ValuesIn(kErrors), velmora::testing::caseName);

}  // namespace
}  // namespace velmora::querybuilder
