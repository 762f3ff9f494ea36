#include "platform/grid/grid_texts.h"

#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

class GridTexts : public ::testing::Test {
 protected:
  void TearDown() override { restoreEnglishGridTexts(); }
};

struct Sample {
  GridText id;
  const char* english;
  const char* german;
};

// What a user sees in the menus and boxes, before and after the switch.
const Sample kSamples[] = {
    {GridText::HeaderMenuSortAscending, "Sort Ascending", "Aufsteigend sortieren"},
    {GridText::HeaderMenuSortDescending, "Sort Descending", "Absteigend sortieren"},
    {GridText::HeaderMenuGroupByThisField, "Group By This Field", "Gruppiere dieses Feld"},
    {GridText::GridGroupByBoxHint, "Drag a column header here to group by that column",
     "Spaltenkopf hier ablegen, um die Spalte zu gruppieren"},
    {GridText::GridCustomize, "Customize...", "Filter..."},
    // The same English wording in two places: both are replaced.
    {GridText::FilterBuilderAnd, "AND", "Und"},
    {GridText::CustomFilterAnd, "AND", "Und"},
    {GridText::HeaderMenuNone, "None", "Keine"},
    {GridText::FooterMenuNone, "None", "Keine"},
    // Accelerators and umlauts survive as written.
    {GridText::FilterDialogOpen, "&Open...", "Ö&ffnen..."},
    {GridText::OperatorGreaterEqual, "is greater than or equal to", "größer gleich als"},
    {GridText::FilterDialogDefaultFileName, "untitled.flt", "noname.flt"},
};

TEST_F(GridTexts, SwitchesBetweenEnglishAndGerman) {
  const bool steps[] = {false, true, false, true};  // German?
  for (const bool german : steps) {
    if (german) {
      loadGermanGridTexts();
    } else {
      restoreEnglishGridTexts();
    }
    for (const Sample& s : kSamples) {
      SCOPED_TRACE(std::string(german ? "de / " : "en / ") + s.english);
      EXPECT_EQ(gridText(s.id), QString::fromUtf8(german ? s.german : s.english));
    }
  }
}

TEST_F(GridTexts, SingleOverrideChangesOnlyItsPlaceUntilRestored) {
  overrideGridText(GridText::CustomFilterAnd, QStringLiteral("UND"));
  EXPECT_EQ(gridText(GridText::CustomFilterAnd), u"UND");
  EXPECT_EQ(gridText(GridText::FilterBuilderAnd), u"AND");

  loadGermanGridTexts();
  EXPECT_EQ(gridText(GridText::CustomFilterAnd), u"Und");

  restoreEnglishGridTexts();
  EXPECT_EQ(gridText(GridText::CustomFilterAnd), u"AND");
}

}  // namespace
}  // namespace velmora::grid
