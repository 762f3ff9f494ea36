// The hidden query builder of the list being shown: its start from the
// model files, the data fields and the saved selection, the reset to that
// selection, a condition that restricts all of it, and a start that fails.

#include "contacts/selection/sql_manipulator.h"

#include "contacts/selection/reg_datafield.h"
#include "contacts/selection/selection_fields.h"
#include "platform/querybuilder/query_error.h"
#include "selection_fixture.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QFile>

#include <stdexcept>

namespace velmora::contacts {
namespace {

// Firma contains "Müller", or the postcode starts with 5, or the trade fair
// is "CeBIT": a main bracket that says "or".
QStringList savedOrSelection() {
  // The order of the lines matters: a test below replaces index 4, the condition C3, to make the
  // selection unreadable.
  return {QStringLiteral("VELMORA-QUERY 1"),
          QStringLiteral("BRACKET Main OR ON"),
          QStringLiteral(R"(COND C1 ON ADRESSE.FIRMA contains "Müller" "")"),
          QStringLiteral(R"(COND C2 ON ADRESSE.PLZ StartsWith "5" "")"),
          QStringLiteral(R"(COND C3 ON E12.WERT Equal "CeBIT" "")"),
          QStringLiteral("END"),
          QStringLiteral(R"(RESULT "{FIRMA}" "FIRMA" 0 NONE)"),
          QStringLiteral("END-QUERY")};
}

class SQLManipulatorTest : public ::testing::Test {
 protected:
  // Each condition matches one address in Bonn and one in Köln: C1 finds 1 and 4, C2 finds 3 and
  // 2, C3 finds 7 and 6. Address 5 is in Köln but meets none of them, so it shows up when a
  // condition on the town is joined with "or" by mistake.
  void SetUp() override {
    fixture.addDataField(12, QStringLiteral("Messe"), 1, QStringLiteral("Marketing"));
    fixture.addAddress(1, QStringLiteral("Müller KG"), QStringLiteral("10115"), QStringLiteral("Bonn"));
    fixture.addAddress(2, QStringLiteral("Meier GmbH"), QStringLiteral("50667"), QStringLiteral("Köln"));
    fixture.addAddress(3, QStringLiteral("Meier GmbH"), QStringLiteral("53111"), QStringLiteral("Bonn"));
    fixture.addAddress(4, QStringLiteral("Müller AG"), QStringLiteral("10117"), QStringLiteral("Köln"));
    fixture.addAddress(5, QStringLiteral("Schulz"), QStringLiteral("10115"), QStringLiteral("Köln"));
    fixture.addAddress(6, QStringLiteral("Schulz"), QStringLiteral("10115"), QStringLiteral("Köln"));
    fixture.addAddress(7, QStringLiteral("Schulz"), QStringLiteral("10115"), QStringLiteral("Bonn"));
    fixture.addDataFieldValue(12, 6, QStringLiteral("CeBIT"));
    fixture.addDataFieldValue(12, 7, QStringLiteral("CeBIT"));
    // This runs after the definition of field 12 is stored, because the saved selection refers to
    // E12.WERT. The object itself is only a temporary; the manipulator works without it.
    TregDatafield(fixture.context).Start();
  }

  // The manipulator reads this file in Start, so a state saved while it runs takes effect only
  // after a stop and a new start.
  void saveState(const QStringList& lines) {
    TSelectionFields fields(fixture.systemFolder);
    fields.SetSavedSelection(lines);
    fields.SaveCurrent();
  }

  // Adds a result field to the builder, so call ResetToSaved before using it again on the same
  // manipulator. The id has to be the first result field, as the fixture reads only the first
  // column, and the ascending sort makes the lists comparable.
  QStringList addressesOf(SQLManipulator& manipulator) {
    manipulator.builder().addResultField(QStringLiteral("{ADRESS_ID}"), {}, querybuilder::Grouping::Plain,
                                         querybuilder::SortOrder::Ascending);
    return fixture.column(manipulator.GetSQL().join(u'\n'));
  }

  testing::SelectionFixture fixture{QStringLiteral("manipulator")};
};

TEST_F(SQLManipulatorTest, AConditionAddedAfterRegroupingRestrictsTheWholeSavedSelection) {
  saveState(savedOrSelection());
  SQLManipulator manipulator(fixture.context);
  manipulator.Start();
  ASSERT_TRUE(manipulator.Run);
  EXPECT_EQ(manipulator.SavedSelection(), savedOrSelection());

  manipulator.ResetToSaved();
  EXPECT_TRUE(manipulator.builder().state().results.empty()) << "the saved result fields are not kept";
  EXPECT_EQ(addressesOf(manipulator), (QStringList{"1", "2", "3", "4", "6", "7"}));

  manipulator.ResetToSaved();
  // Regrouping moves the "or" selection below a main bracket that joins with "and". Of 1, 2, 3, 4,
  // 6 and 7 the condition on Köln then leaves 2, 4 and 6; added straight to the "or" bracket it
  // would let address 5 in as well.
  manipulator.RegroupConditions();
  manipulator.builder().addCondition(manipulator.builder().mainBracket(), QStringLiteral("ADRESSE.ORT"),
                                     QStringLiteral("Equal"), QStringLiteral("Köln"));
  EXPECT_EQ(addressesOf(manipulator), (QStringList{"2", "4", "6"}));

  manipulator.ResetToSaved();
  EXPECT_EQ(addressesOf(manipulator), (QStringList{"1", "2", "3", "4", "6", "7"}))
      << "the reset drops the added condition";
}

TEST_F(SQLManipulatorTest, WithoutAStateFileTheSelectionIsEmptyAndAStopForgetsIt) {
  SQLManipulator manipulator(fixture.context);
  manipulator.Start();
  EXPECT_TRUE(manipulator.SavedSelection().isEmpty());
  manipulator.ResetToSaved();
  // Without conditions nothing is filtered, so all seven addresses come back.
  EXPECT_EQ(addressesOf(manipulator).size(), 7);

  saveState(savedOrSelection());
  manipulator.Stop();
  manipulator.Start();
  EXPECT_FALSE(manipulator.SavedSelection().isEmpty()) << "each start reads the state anew";
  manipulator.Stop();
  EXPECT_FALSE(manipulator.Run);
  EXPECT_TRUE(manipulator.SavedSelection().isEmpty());
}

TEST_F(SQLManipulatorTest, ASavedSelectionTheModelCannotReadLeavesItEmpty) {
  QStringList unknownField = savedOrSelection();
  // No data field 99 is defined. C1 and C2 could still be read, but the selection is dropped as a
  // whole: keeping part of it would show a different list.
  unknownField[4] = QStringLiteral(R"(COND C3 ON E99.WERT Equal "CeBIT" "")");
  saveState(unknownField);
  SQLManipulator manipulator(fixture.context);
  manipulator.Start();
  // An unreadable selection does not end the start, unlike a missing model file or database.
  EXPECT_TRUE(manipulator.Run);
  EXPECT_TRUE(manipulator.SavedSelection().isEmpty());
  EXPECT_TRUE(manipulator.builder().state().main.rows.empty());
}

TEST_F(SQLManipulatorTest, AMissingModelFileOrDatabaseEndsTheStart) {
  // A copy is changed, so the fixture's context keeps its connection and the second half fails for
  // the missing model file alone.
  SelectionContext withoutDatabase = fixture.context;
  withoutDatabase.connection = [] { return static_cast<db::Connection*>(nullptr); };
  SQLManipulator offline(withoutDatabase);
  EXPECT_THROW(offline.Start(), std::runtime_error);
  EXPECT_FALSE(offline.Run);

  QFile::remove(fixture.systemFolder + QStringLiteral("selection_model.xml"));
  SQLManipulator manipulator(fixture.context);
  EXPECT_THROW(manipulator.Start(), std::runtime_error);
  EXPECT_FALSE(manipulator.Run);
  // A start that fails must not leave a partly filled structure behind.
  EXPECT_TRUE(manipulator.structure().tables().empty());
}

}  // namespace
}  // namespace velmora::contacts
