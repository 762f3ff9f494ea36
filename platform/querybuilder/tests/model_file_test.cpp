// The model files: the shipped ones load, damaged ones are refused whole.
#include "platform/querybuilder/model_file.h"

#include "shipped_model.h"
#include "testsupport/case_names.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace velmora::querybuilder {
namespace {

// Spot checks on the shipped model. Tables are looked up by alias, and the fields stand for the
// two forms of value list: fixed pairs for GESCHLECHT, a statement for BRANCHE.
TEST(ModelFileShipped, HoldsTheTenantTablesAndTheirLinks) {
  const Structure& model = testing::shippedModel();
  ASSERT_NE(model.mainTable(), nullptr);
  EXPECT_EQ(model.mainTable()->alias, "ADRESSE");
  for (const char* table : {"ADRESSE", "AP", "KONTAKT", "TERMIN", "WORKER"}) EXPECT_NE(model.table(table), nullptr);
  const FieldRef gender = model.resolve("AP.GESCHLECHT");
  // An unknown name gives an empty ref, so the test must stop here before the null field is read.
  ASSERT_TRUE(gender);
  EXPECT_EQ(gender.field->type, FieldType::Integer);
  EXPECT_EQ(gender.field->group, "Person");
  ASSERT_EQ(gender.field->values.items.size(), 2);
  EXPECT_EQ(gender.field->values.items[1], qMakePair(QString("1"), QString("Herr")));
  EXPECT_FALSE(model.resolve("ADRESSE.BRANCHE").field->values.sql.isEmpty());
  EXPECT_EQ(model.resolve("KONTAKT.ICHISTORY").field->type, FieldType::Timestamp);
  // Every operator the address search and the list services name.
  for (const char* op : {"Equal", "ContainsStr", "contains"}) EXPECT_NE(model.findOperator(op), nullptr) << op;
}

// Checks each shipped field against the tenant's table definitions, so
// that a typing error in the model shows here and not as a failing search.
TEST(ModelFileShipped, FieldsExistInTheTenantSchema) {
  QFile schema(velmora::testing::sourceDir() + "/runtime/System/corebase.kdt");
  ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
  const QString ddl = QString::fromUtf8(schema.readAll());
  for (const Table& t : testing::shippedModel().tables()) {
    // The schema knows tables by name, not by alias. The blank and the bracket after the name keep
    // AP from matching a longer table name that starts with AP.
    const qsizetype start = ddl.indexOf("CREATE TABLE " + t.name + " (");
    ASSERT_GE(start, 0) << t.name.toStdString();
    // Cuts the text at the first ");" after the start, so that a column of a later table cannot
    // stand in for a missing one.
    const QString body = ddl.mid(start, ddl.indexOf(");", start) - start);
    for (const Field& f : t.fields) {
      // The column must stand first on its line and end at white space: FIRMA is not found by way
      // of FIRMA2.
      EXPECT_TRUE(body.contains(QRegularExpression("\\n\\s+" + f.name + "\\s")))
          << t.name.toStdString() << "." << f.name.toStdString();
    }
  }
}

// The valid model that the damaged cases change by text replacement, so its spelling and line
// breaks matter. AP has the alias P, which makes "AP.ADRESS_ID" an unknown link target. The link
// may name P.ADRESS_ID although the table lists only VORNAME, since linked columns need not be
// fields.
const QByteArray kModel = R"(<?xml version="1.0"?>
<selection-model version="1">
  <table name="ADRESSE"><field name="ADRESS_ID" type="integer"/><field name="FIRMA" type="string"/></table>
  <table name="AP" alias="P"><field name="VORNAME" type="string"/></table>
  <link from="ADRESSE.ADRESS_ID" to="P.ADRESS_ID" kind="left"/>
</selection-model>)";

// One damage: the text to look for in kModel and what takes its place.
struct DamagedModel {
  const char* name;
  QByteArray from;
  QByteArray to;
};

// Each text to replace occurs once in kModel. type="string" alone would hit FIRMA and VORNAME, so
// the two field type cases take in the line break and the start of table AP to reach FIRMA only.
const std::vector<DamagedModel> kDamaged = {
    {"NotXml", "</selection-model>", "</selection-modell>"},
    {"OtherRoot", "selection-model version", "model version"},
    {"LaterVersion", "version=\"1\"", "version=\"2\""},
    {"UnknownElement", "<link ", "<join "},
    {"UnknownAttribute", "name=\"FIRMA\"", "name=\"FIRMA\" width=\"20\""},
    {"TextInsideATable", "<table name=\"ADRESSE\">", "<table name=\"ADRESSE\">FIRMA"},
    {"MissingFieldType", " type=\"string\"/></table>\n  <table name=\"AP\"", "/></table>\n  <table name=\"AP\""},
    {"UnknownFieldType", "type=\"string\"/></table>\n  <table name=\"AP\"",
     "type=\"varchar\"/></table>\n  <table name=\"AP\""},
    {"FieldNameWithSql", "name=\"FIRMA\"", "name=\"FIRMA; DROP TABLE ADRESSE\""},
    {"TableNameQuoted", "name=\"ADRESSE\"", "name=\"&quot;ADRESSE&quot;\""},
    {"DuplicateAlias", "alias=\"P\"", "alias=\"ADRESSE\""},
    {"DuplicateField", "<field name=\"FIRMA\"", "<field name=\"ADRESS_ID\""},
    {"LinkToUnknownTable", "to=\"P.ADRESS_ID\"", "to=\"AP.ADRESS_ID\""},
    {"LinkWithoutField", "to=\"P.ADRESS_ID\"", "to=\"P\""},
    {"UnknownLinkKind", "kind=\"left\"", "kind=\"outer\""},
};

class ModelFileDamaged : public ::testing::TestWithParam<DamagedModel> {};

TEST_P(ModelFileDamaged, IsRefusedAndChangesNothing) {
  Structure untouched;
  // The undamaged model must load, or a refusal further down would prove nothing.
  ASSERT_FALSE(readSelectionModel(kModel, untouched).has_value());
  QByteArray xml = kModel;
  // Without this check a text that no longer occurs in kModel would leave the model valid and the
  // case without its damage.
  ASSERT_TRUE(xml.contains(GetParam().from));
  xml.replace(GetParam().from, GetParam().to);

  Structure s;
  // A table put in beforehand tells "unchanged" from "emptied": a failed read must keep KEEP and
  // add nothing.
  s.addTable({"KEEP", {}, {}, {}});
  EXPECT_TRUE(readSelectionModel(xml, s).has_value());
  ASSERT_EQ(s.tables().size(), 1u);
  EXPECT_EQ(s.tables()[0].name, "KEEP");
  EXPECT_TRUE(s.links().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ModelFileDamaged, ::testing::ValuesIn(kDamaged), velmora::testing::caseName);

// One valid definition is loaded first; the refused files then run against the same structure, so
// the second of them collides with the name already there.
TEST(ModelFileOperators, UnknownKindAndDuplicatesAreRefused) {
  Structure s;
  EXPECT_FALSE(
      readOperatorDefinitions(R"(<operators version="1"><operator name="Equal" kind="equal"/></operators>)", s));
  // The file gives no caption, so the name serves as one.
  EXPECT_EQ(s.findOperator("Equal")->caption, "Equal");
  // In order: an unknown kind, a name already taken, a name with a blank and a missing name. The
  // saved state writes operator names without quotes, so a blank would split one into two tokens.
  for (const QByteArray& xml :
       {QByteArray(R"(<operators version="1"><operator name="Near" kind="near"/></operators>)"),
        QByteArray(R"(<operators version="1"><operator name="Equal" kind="equal"/></operators>)"),
        QByteArray(R"(<operators version="1"><operator name="Ist gleich" kind="equal"/></operators>)"),
        QByteArray(R"(<operators version="1"><operator kind="in"/></operators>)")}) {
    EXPECT_TRUE(readOperatorDefinitions(xml, s).has_value()) << xml.toStdString();
    EXPECT_EQ(s.operators().size(), 1u);
  }
}

// Loading both files differs from reading one: on failure the structure ends up empty, not as it
// was. It starts full and the first file exists, so neither the old content nor the half already
// read may remain.
TEST(ModelFileLoading, AMissingFileLeavesAnEmptyStructure) {
  const QString system = velmora::testing::sourceDir() + "/runtime/System/";
  // A copy, because shippedModel() hands out the constant structure the other tests share.
  Structure s = testing::shippedModel();
  const auto error = loadModelFiles(system + "selection_model.xml", QDir::temp().filePath("no_such_operators.xml"), s);
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->message.contains("no_such_operators.xml"));
  EXPECT_TRUE(s.tables().empty());
  EXPECT_TRUE(s.operators().empty());
}

}  // namespace
}  // namespace velmora::querybuilder
