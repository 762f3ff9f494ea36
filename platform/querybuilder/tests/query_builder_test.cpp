// The builder's operations beyond plain SQL: field lookup, names of result
// fields, removing rows and regrouping the main bracket.
#include "platform/querybuilder/query_builder.h"

#include "platform/querybuilder/query_error.h"
#include "shipped_model.h"

#include <gtest/gtest.h>

namespace velmora::querybuilder {
namespace {

using testing::shippedModel;

TEST(QueryBuilderLookup, FieldByNameFirstMatchThenLabel) {
  const Structure& model = shippedModel();
  // WORKER has VORNAME, TELEFON and UPDATED too; the earlier tables win.
  EXPECT_EQ(model.findField("vorname").qualified(), "AP.VORNAME");
  EXPECT_EQ(model.findField("Telefon").qualified(), "ADRESSE.TELEFON");
  EXPECT_EQ(model.findField("UPDATED").qualified(), "ADRESSE.UPDATED");
  EXPECT_EQ(model.findField("Mitarbeiter Vorname").qualified(), "WORKER.VORNAME");
  EXPECT_FALSE(model.findField("Hobby"));
  EXPECT_EQ(model.findOperator("contains")->kind, OperatorKind::Contains);
  EXPECT_EQ(model.findOperator("ContainsStr")->kind, OperatorKind::Containing);
  EXPECT_EQ(model.findOperator("equal")->name, "Equal");
}

TEST(QueryBuilderResults, DuplicateNamesGetTheNextFreeNumber) {
  QueryBuilder b(shippedModel());
  EXPECT_EQ(b.addResultField("{TELEFONAKTION}").name, "TELEFONAKTION");
  EXPECT_EQ(b.addResultField("SUM({TELEFONAKTION})", "telefonaktion").name, "telefonaktion2");
  b.addResultField("{PLZ}", "TELEFONAKTION3");
  EXPECT_EQ(b.addResultField("{Ort}", "TELEFONAKTION").name, "TELEFONAKTION4");
  EXPECT_EQ(b.addResultField("COUNT({TELEFONAKTION}) AS CNT", "TELEFONAKTION").name, "CNT");
  EXPECT_EQ(b.addResultField("COUNT(*)").name, "COUNT");
  EXPECT_EQ(b.addResultField("max(ADRESSE.DATUM)").name, "MAX_DATUM");
}

TEST(QueryBuilderRows, RemovedAndFoundByName) {
  QueryBuilder b(shippedModel());
  b.addResultField("{ADRESS_ID}");
  const QString city = b.addCondition(b.mainBracket(), "Ort", "Equal", "Bonn").name;
  Bracket& inner = b.addSubBracket(b.mainBracket(), Logic::Or);
  const QString innerName = inner.name;
  const QString zip = b.addCondition(inner, "PLZ", "Equal", "53111").name;
  EXPECT_NE(city, zip);
  ASSERT_NE(b.condition(zip), nullptr);
  EXPECT_EQ(b.condition(zip)->field, "PLZ");

  EXPECT_TRUE(b.removeRow(city));
  EXPECT_FALSE(b.removeRow(city));
  EXPECT_EQ(b.generate(ValueMode::Literals).conditionLines, QStringList{"ADRESSE.PLZ = '53111'"});
  EXPECT_TRUE(b.removeRow(innerName));
  EXPECT_EQ(b.condition(zip), nullptr);
  // A name is never given twice, also after removals.
  EXPECT_NE(b.addCondition(b.mainBracket(), "Ort", "Equal", "x").name, zip);
}

// A row added to the main bracket after regrouping restricts the selection
// as it was, whatever the main bracket's logic was.
TEST(QueryBuilderRegroup, LaterRowsRestrictTheWholeSelection) {
  QueryBuilder b(shippedModel());
  b.addResultField("{ADRESS_ID}");
  b.mainBracket().logic = Logic::Or;
  b.addCondition(b.mainBracket(), "Ort", "Equal", "Bonn");
  b.addCondition(b.mainBracket(), "Ort", "Equal", "Köln");
  Bracket& zips = b.addSubBracket(b.mainBracket(), Logic::And);
  b.addCondition(zips, "PLZ", "StartsWith", "5");
  b.addCondition(zips, "PLZ", "StartsWith", "50");
  b.addCondition(b.mainBracket(), "Region", "Equal", "NRW");

  b.regroupConditions();
  for (const Node& row : b.mainBracket().rows) EXPECT_FALSE(row.isCondition());
  Bracket& restriction = b.addSubBracket(b.mainBracket());
  b.addCondition(restriction, "SPERRE", "Equal", "1");

  EXPECT_EQ(b.generate(ValueMode::Literals).conditionLines,
            QStringList({"((ADRESSE.ORT = 'Bonn' OR ADRESSE.ORT = 'Köln') OR (ADRESSE.PLZ STARTING WITH '5' AND "
                         "ADRESSE.PLZ STARTING WITH '50') OR ADRESSE.REGION = 'NRW')",
                         "AND ADRESSE.SPERRE = 1"}));
}

TEST(QueryBuilderRegroup, AndSelectionKeepsItsMeaning) {
  QueryBuilder b(shippedModel());
  b.addResultField("{ADRESS_ID}");
  b.addCondition(b.mainBracket(), "Ort", "Equal", "Bonn");
  b.addCondition(b.mainBracket(), "PLZ", "Equal", "53111").enabled = false;
  const QStringList before = b.generate(ValueMode::Literals).conditionLines;
  b.regroupConditions();
  ASSERT_EQ(b.mainBracket().rows.size(), 1u);
  EXPECT_EQ(b.mainBracket().rows[0].bracket()->rows.size(), 2u);  // the disabled one moves along
  EXPECT_EQ(b.generate(ValueMode::Literals).conditionLines, before);
}

// A table that no link reaches cannot be joined; the builder says so
// instead of writing a statement with a cross join.
TEST(QueryBuilderJoins, TableWithoutLinkIsAnError) {
  Structure model = shippedModel();
  model.addTable({"LOOSE", {}, {}, {{"WERT", {}, {}, FieldType::String, {}}}});
  QueryBuilder b(model);
  b.addResultField("{ADRESS_ID}");
  b.addCondition(b.mainBracket(), "LOOSE.WERT", "Equal", "x").enabled = false;
  EXPECT_NO_THROW(b.generate());  // a disabled condition needs no join
  b.condition("C1")->enabled = true;
  EXPECT_THROW(b.generate(), QueryError);
}

}  // namespace
}  // namespace velmora::querybuilder
