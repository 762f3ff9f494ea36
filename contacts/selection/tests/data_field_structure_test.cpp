// The data fields and the script-made person fields in the selection
// structure: tables, labels, types and links, and the structure the search
// dialog loads.

#include "contacts/selection/find_datafield.h"
#include "contacts/selection/person_field_source.h"
#include "selection_fixture.h"
#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QFile>

namespace velmora::contacts {
namespace {

using querybuilder::FieldType;

// One row of the parameterised test: an EART and what the field made from it must look like. The
// test body reads all members but name, which labels the case.
struct KindCase {
  const char* name;
  int eart;
  FieldType type;
  bool valueList;
};

class DataFieldKindTest : public ::testing::TestWithParam<KindCase> {};

// The table is built from a row value alone, without a database. The id 31 has to turn up again in
// the SQL of the value list, which shows that the list is limited to the field's own values.
TEST_P(DataFieldKindTest, TheKindGivesTheFieldItsTypeAndValueList) {
  const KindCase& c = GetParam();
  const auto table = dataFieldTable({31, QStringLiteral("Feld"), c.eart, QString()});
  ASSERT_TRUE(table);
  const querybuilder::Field& field = table->fields.at(0);
  EXPECT_EQ(field.type, c.type);
  // Kinds with a value list (EART 2 and 5) read it from EVALUE; for the others an empty list is as
  // much a part of the result as the type.
  if (c.valueList)
    EXPECT_EQ(field.values.sql, "SELECT WERT, WERT FROM EVALUE WHERE EIGENSCHAFT_ID=31");
  else
    EXPECT_TRUE(field.values.isEmpty());
}

// EART 7 is left out here because it gets no table in the structure; the structure test below
// checks that with field 14.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DataFieldKindTest,
    ::testing::Values(KindCase{"Text", 1, FieldType::String, false}, KindCase{"Auswahl", 2, FieldType::String, true},
                      KindCase{"Datum", 3, FieldType::Date, false}, KindCase{"Waehrung", 4, FieldType::Currency, false},
                      KindCase{"Liste", 5, FieldType::String, true}, KindCase{"Memo", 6, FieldType::String, false}),
    velmora::testing::CaseName());

// The three data fields cover the cases that differ in the structure: 12 has a group, 13 has none,
// and 14 is of EART 7.
class DataFieldStructureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.addDataField(12, QStringLiteral("Messe"), 1, QStringLiteral("Marketing"));
    fixture.addDataField(13, QStringLiteral("Umsatz"), 4);
    fixture.addDataField(14, QStringLiteral("Bild"), 7, QStringLiteral("Marketing"));
  }
  // The person field source is set through a free function and not through the fixture, so it
  // would outlast the test that set it and add its fields to later structures.
  void TearDown() override { setPersonFieldSource({}); }

  // GoogleTest constructs the test class anew for each test, so no test sees the rows or the
  // removed files of another.
  testing::SelectionFixture fixture{QStringLiteral("structure")};
};

TEST_F(DataFieldStructureTest, EachDataFieldBecomesALinkedTableButTheKindWithoutValues) {
  QString error;
  const auto structure = loadSelectionStructure(fixture.context, &error);
  ASSERT_TRUE(structure) << error.toStdString();

  // The label is the group in brackets and then the name: "Marketing" and "Messe" give
  // "(Marketing) Messe". The alias is "E" + id, so field 12 is E12.
  const querybuilder::FieldRef messe = structure->findField(QStringLiteral("(Marketing) Messe"));
  ASSERT_TRUE(messe) << "a field with a group is found by its label";
  EXPECT_EQ(messe.qualified(), "E12.WERT");
  EXPECT_EQ(messe.field->group, "Datenfelder");
  const querybuilder::FieldRef umsatz = structure->findField(QStringLiteral("Umsatz"));
  ASSERT_TRUE(umsatz) << "a field without a group has its name as label";
  EXPECT_EQ(umsatz.qualified(), "E13.WERT");
  EXPECT_EQ(structure->table(QStringLiteral("E14")), nullptr) << "EART 7 has no table";

  // The checks inside the loop would also pass if no link led to E12, so the links are counted and
  // exactly one is required.
  int linksToE12 = 0;
  for (const querybuilder::Link& link : structure->links()) {
    if (link.toAlias != QLatin1String("E12")) continue;
    ++linksToE12;
    EXPECT_EQ(link.fromAlias, "ADRESSE");
    EXPECT_EQ(link.fromField, "ADRESS_ID");
    EXPECT_EQ(link.toField, "ADRESS_ID");
    // The outer link keeps addresses without a value in the result; an inner one would drop them
    // from each query that uses the field.
    EXPECT_EQ(link.kind, querybuilder::LinkKind::LeftOuter);
  }
  EXPECT_EQ(linksToE12, 1);
}

// loadSelectionStructure has already added the data fields once, so the second pass over the same
// structure meets tables that are there and must neither throw nor add to them.
TEST_F(DataFieldStructureTest, ExtendingAStructureTwiceKeepsOneTablePerField) {
  QString error;
  auto structure = loadSelectionStructure(fixture.context, &error);
  ASSERT_TRUE(structure) << error.toStdString();
  const std::size_t tables = structure->tables().size();
  TfindDatafield service(fixture.context);
  service.SetDBStructur(structure.get());
  EXPECT_NO_THROW(service.ForEachDataField());
  EXPECT_EQ(structure->tables().size(), tables);
  // Each table but the root hangs on one link, hence one link fewer than tables. A link added
  // twice would show here even though the number of tables stayed the same.
  EXPECT_EQ(structure->links().size(), tables - 1);
}

// The four rows stand for four outcomes: a field with a label, one that falls back to its name,
// one whose name the model already uses, and one whose name with a blank is no valid column name
// and is dropped.
TEST_F(DataFieldStructureTest, ScriptPersonFieldsJoinTheContactPersonTable) {
  // The source has to be set before the structure is loaded, since the person fields are taken
  // over during the load.
  setPersonFieldSource([] {
    return std::vector<PersonSelectionField>{
        {QStringLiteral("HOBBY"), QStringLiteral("Hobby"), FieldType::String},
        {QStringLiteral("SEIT"), QString(), FieldType::Date},
        {QStringLiteral("VORNAME"), QStringLiteral("Doppelt"), FieldType::Integer},  // the model has it
        {QStringLiteral("kein name"), QStringLiteral("Ungültig"), FieldType::String},
    };
  });
  QString error;
  const auto structure = loadSelectionStructure(fixture.context, &error);
  ASSERT_TRUE(structure) << error.toStdString();
  const querybuilder::FieldRef hobby = structure->findField(QStringLiteral("Hobby"));
  ASSERT_TRUE(hobby);
  EXPECT_EQ(hobby.qualified(), "AP.HOBBY");
  EXPECT_EQ(hobby.field->group, "Person");
  const querybuilder::FieldRef seit = structure->resolve(QStringLiteral("AP.SEIT"));
  ASSERT_TRUE(seit);
  EXPECT_EQ(seit.field->label, "SEIT") << "a field without a label shows its name";
  EXPECT_EQ(seit.field->type, FieldType::Date);
  EXPECT_EQ(structure->resolve(QStringLiteral("AP.VORNAME")).field->label, "Vorname") << "the model's field stays";
  EXPECT_FALSE(structure->findField(QStringLiteral("Ungültig")));
}

TEST_F(DataFieldStructureTest, AMissingDatabaseOrModelFileGivesNoStructureButTheReason) {
  // Only a copy of the context loses its connection; the second half needs the fixture's own
  // context intact, so that the removed file is the sole reason for its failure.
  SelectionContext withoutDatabase = fixture.context;
  withoutDatabase.connection = [] { return static_cast<db::Connection*>(nullptr); };
  QString error;
  EXPECT_FALSE(loadSelectionStructure(withoutDatabase, &error));
  EXPECT_EQ(error, "Keine Datenbankverbindung");

  // This removes the fixture's copy in its own folder, not the shipped file.
  QFile::remove(fixture.systemFolder + QStringLiteral("selection_operators.xml"));
  // Without clearing, the message of the first half would satisfy the check for a non-empty error
  // below.
  error.clear();
  EXPECT_FALSE(loadSelectionStructure(fixture.context, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace velmora::contacts
