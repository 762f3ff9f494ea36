/*
 * Tests that a layout survives the way from view to text and back, that it adapts to a table with
 * other columns, and that damaged texts are refused. The first two tests share listColumns and
 * everySetting, whose column indices belong together; the third runs once for each entry of
 * kDamaged.
 */
#include "platform/grid/layout/grid_layout.h"

#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

// Two names hold a blank or an umlaut, so a round trip has to escape and restore them. The
// positions matter, since everySetting refers to them.
MemTable listColumns() {
  return MemTable({{QStringLiteral("ADRESS_ID"), {}, ColumnKind::Integer},
                   {QStringLiteral("FIRMA"), {}, ColumnKind::Text},
                   {QStringLiteral("Straße"), {}, ColumnKind::Text},
                   {QStringLiteral("Umsatz 2024"), {}, ColumnKind::Currency}});
}

// Lists all four columns of listColumns in another order; one left out would come back hidden at
// the end and break the comparison in the round trip. The inactive Or filter differs from the
// defaults of GridLayout, so a lost filter line would show.
TableViewDefinition everySetting() {
  TableViewDefinition view;
  view.columns = {{3, 80, true}, {1, 200, true}, {0, 50, false}, {2, 120, true}};
  view.sort = {{2, Qt::DescendingOrder}, {1, Qt::AscendingOrder}};
  view.groupColumns = {2};
  view.footerVisible = true;
  view.footerSummaries = {{3, SummaryKind::Sum}, {0, SummaryKind::Count}};
  view.groupSummaries = {{3, SummaryKind::Average}};
  view.filter = {FilterJoin::Or,
                 {{1, FilterOperator::Contains, QStringLiteral("Müller & \"Söhne\" 100%")},
                  {3, FilterOperator::Greater, QStringLiteral("1.000,00")},
                  {2, FilterOperator::Empty, {}}},
                 false};
  return view;
}

TEST(GridLayout, RoundTripKeepsEverySetting) {
  const MemTable table = listColumns();
  GridLayout layout = layoutOfView(table, everySetting());
  // Set by hand because layoutOfView leaves it false, and a lost datafields line would then go
  // unnoticed.
  layout.dataFieldsShown = true;
  const QString text = writeGridLayout(layout);
  const auto parsed = parseGridLayout(text);
  ASSERT_TRUE(parsed.has_value()) << text.toStdString();
  EXPECT_EQ(*parsed, layout);
  EXPECT_EQ(viewOfLayout(table, *parsed), everySetting());
  // One setting a line, names and values without blanks or line breaks.
  EXPECT_TRUE(text.contains(QStringLiteral("\ncolumn Umsatz%202024 80 1\n")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("\ncondition FIRMA contains M%C3%BCller%20%26%20%22S%C3%B6hne%22%20100%25\n")));
}

TEST(GridLayout, FitsATableWhoseColumnsChanged) {
  const GridLayout layout = layoutOfView(listColumns(), everySetting());
  // "Straße" is gone, "ORT" is new.
  const MemTable changed({{QStringLiteral("firma"), {}, ColumnKind::Text},
                          {QStringLiteral("ORT"), {}, ColumnKind::Text},
                          {QStringLiteral("Umsatz 2024"), {}, ColumnKind::Currency}});
  const TableViewDefinition view = viewOfLayout(changed, layout);
  // Umsatz 2024 moves from index 3 to 2 and FIRMA, found as firma despite its case, from 1 to 0.
  // ORT comes last with width 100, hidden.
  EXPECT_EQ(view.columns, (std::vector<ViewColumn>{{2, 80, true}, {0, 200, true}, {1, 100, false}}));
  EXPECT_EQ(view.sort, (std::vector<SortKey>{{0, Qt::AscendingOrder}}));
  EXPECT_TRUE(view.groupColumns.empty());
  // The count on ADRESS_ID is dropped, as that column is gone too.
  EXPECT_EQ(view.footerSummaries, (std::vector<SummarySpec>{{2, SummaryKind::Sum}}));
  // The Empty condition on Straße is dropped; the ones on FIRMA and Umsatz 2024 stay.
  EXPECT_EQ(view.filter.conditions.size(), 2u);
}

struct DamagedCase {
  const char* name;
  const char* text;
};

class DamagedLayout : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedLayout, IsRefusedAsAWhole) {
  EXPECT_FALSE(parseGridLayout(QString::fromUtf8(GetParam().text)).has_value());
}

// Puts a valid header and end around the body, so that the refusal can only come from the body.
// Each line in it must bring its own line break.
#define LAYOUT(body) "velmora-grid-layout 1\n" body "end\n"
const DamagedCase kDamaged[] = {
    {"Empty", ""},
    {"NoHeader", "column A 10 1\nend\n"},
    {"OtherVersion", "velmora-grid-layout 2\nend\n"},
    {"NoEnd", "velmora-grid-layout 1\ncolumn A 10 1\n"},
    {"TextAfterEnd", LAYOUT("") "column A 10 1\n"},
    {"UnknownLine", LAYOUT("colour A red\n")},
    {"MissingWord", LAYOUT("column A 10\n")},
    {"ExtraWord", LAYOUT("group A B\n")},
    {"DoubleBlank", LAYOUT("column A  10 1\n")},
    {"NegativeWidth", LAYOUT("column A -1 1\n")},
    {"WidthTooLarge", LAYOUT("column A 10001 1\n")},
    {"VisibleNotAFlag", LAYOUT("column A 10 yes\n")},
    {"SameColumnTwice", LAYOUT("column A 10 1\ncolumn a 20 1\n")},
    {"SortOrderUnknown", LAYOUT("sort A up\n")},
    {"SummaryKindUnknown", LAYOUT("summary footer A total\n")},
    {"SummaryPlaceUnknown", LAYOUT("summary header A sum\n")},
    {"OperatorUnknown", LAYOUT("condition A like x\n")},
    {"BrokenEscape", LAYOUT("condition A equal 50%\n")},
    {"EscapeNotHex", LAYOUT("condition A equal %zz\n")},
    {"RawUmlaut", LAYOUT("group Straße\n")},
    {"InvalidUtf8", LAYOUT("group %FF\n")},
    {"JoinUnknown", LAYOUT("filter xor 1\n")},
};
#undef LAYOUT
INSTANTIATE_TEST_SUITE_P(Table, DamagedLayout, ::testing::ValuesIn(kDamaged), velmora::testing::caseName);

}  // namespace
}  // namespace velmora::grid
