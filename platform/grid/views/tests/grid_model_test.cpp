#include "platform/grid/views/grid_model.h"

#include "city_fixture.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

using velmora::grid::testing::cityTable;

// The rows as they show: group rows as their first column, data rows as
// "company | turnover".
QStringList shownRows(const GridModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString first = model.index(row, 0).data().toString();
    if (model.rowKind(row) == GridModel::RowKind::Group) {
      const QString sum = model.index(row, model.columnCount() - 1).data().toString();
      rows.append(u'[' + first.trimmed() + (sum.isEmpty() ? QString() : u' ' + sum) + u']');
    } else {
      rows.append(first + QStringLiteral(" | ") + model.index(row, model.columnCount() - 1).data().toString());
    }
  }
  return rows;
}

TableViewDefinition groupedByCity(const MemTable& table) {
  TableViewDefinition view = defaultViewOf(table);
  view.groupColumns = {1};
  view.sort = {{2, Qt::DescendingOrder}};
  view.groupSummaries = {{2, SummaryKind::Sum}};
  view.footerSummaries = {{2, SummaryKind::Sum}, {2, SummaryKind::Max}, {0, SummaryKind::Count}};
  view.footerVisible = true;
  return view;
}

TEST(GridModel, GroupRowsCarryTheirCountAndSumAndFoldAway) {
  GridModel model;
  model.setTable(cityTable());
  model.setView(groupedByCity(*model.table()));
  EXPECT_EQ(shownRows(model), (QStringList{"[Ort: Aachen (1) SUM=5,00]", "Delta | 5,00", "[Ort: Berlin (2) SUM=250,75]",
                                           "Beta | 250,50", "Epsilon | 0,25", "[Ort: Köln (3) SUM=1.120,00]",
                                           "Gamma | 1.000,00", "Alpha | 100,00", "Zeta | 20,00"}));
  model.toggleGroup(2);  // Berlin
  EXPECT_EQ(model.rowCount(), 7);
  EXPECT_FALSE(model.index(2, 0).data(GridModel::GroupExpandedRole).toBool());
  EXPECT_EQ(model.tableRow(3), -1);  // the Köln group row follows directly
  // A collapsed group stays collapsed when the list's full table arrives.
  model.setTable(cityTable(2));
  EXPECT_EQ(shownRows(model).mid(3, 2), (QStringList{"[Ort: Berlin (4) SUM=501,50]", "[Ort: Köln (6) SUM=2.240,00]"}));
  model.setAllGroupsExpanded(false);
  EXPECT_EQ(model.rowCount(), 3);
  model.setAllGroupsExpanded(true);
  EXPECT_EQ(model.rowCount(), 15);
}

// Rows ordered on another thread show exactly as if the model had ordered
// them, groups and footer included, and the view stays in force.
TEST(GridModel, ATableWithRowsOrderedElsewhereShowsAsIfSortedHere) {
  GridModel sortedHere;
  sortedHere.setTable(cityTable());
  sortedHere.setView(groupedByCity(*sortedHere.table()));
  sortedHere.setTable(cityTable(2));

  GridModel orderedElsewhere;
  orderedElsewhere.setTable(cityTable());
  orderedElsewhere.setView(groupedByCity(*orderedElsewhere.table()));
  const std::shared_ptr<const MemTable> full = cityTable(2);
  orderedElsewhere.setTableInOrder(full, computeViewRows(*full, orderedElsewhere.view()));

  EXPECT_EQ(shownRows(orderedElsewhere), shownRows(sortedHere));
  EXPECT_EQ(orderedElsewhere.footerText(1), sortedHere.footerText(1));
  EXPECT_EQ(orderedElsewhere.view(), sortedHere.view());
}

TEST(GridModel, FooterShowsItsSummariesUnderTheirColumns) {
  GridModel model;
  model.setTable(cityTable());
  model.setView(groupedByCity(*model.table()));
  EXPECT_EQ(model.footerText(0), QStringLiteral("6,00"));
  EXPECT_EQ(model.footerText(1), QString());
  EXPECT_EQ(model.footerText(2), QStringLiteral("SUM=1.375,75 MAX=1.000,00"));
  // Filtered rows only.
  TableViewDefinition view = model.view();
  view.filter = {FilterJoin::And, {{1, FilterOperator::Equal, QStringLiteral("köln")}}};
  model.setView(view);
  EXPECT_EQ(model.footerText(2), QStringLiteral("SUM=1.120,00 MAX=1.000,00"));
  EXPECT_EQ(model.dataRowCount(), 3);
}

TEST(GridModel, HeaderSortHiddenColumnsAndGroupFooters) {
  GridModel model;
  model.setTable(cityTable());
  TableViewDefinition view = defaultViewOf(*model.table());
  view.columns = {{2, 80, true}, {1, 80, false}, {0, 80, true}};
  view.groupSummaries = {{2, SummaryKind::Sum}};
  model.setView(view);
  ASSERT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Umsatz"));
  EXPECT_EQ(model.tableColumn(1), 0);
  EXPECT_EQ(model.modelColumn(1), -1);
  model.sort(0, Qt::AscendingOrder);
  EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Epsilon"));
  EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

  // Grouping by the second model column (the company) through the menu's
  // interface; the sum of the first column follows the group's name.
  model.setGroupedBy(1, true);
  EXPECT_TRUE(model.isGroupedBy(1));
  EXPECT_EQ(model.view().groupColumns, std::vector<int>{0});
  EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Firma: Alpha (1) SUM=100,00"));
  model.setGroupFootersVisible(false);
  EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Firma: Alpha (1)"));
  model.setGroupedBy(1, false);
  EXPECT_EQ(model.rowKind(0), GridModel::RowKind::Data);
}

}  // namespace
}  // namespace velmora::grid
