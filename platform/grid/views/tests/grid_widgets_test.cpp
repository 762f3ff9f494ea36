#include "city_fixture.h"
#include "platform/grid/grid_header_menu.h"
#include "platform/grid/grid_texts.h"
#include "platform/grid/views/grid_card_view.h"
#include "platform/grid/views/grid_column_chooser.h"
#include "platform/grid/views/grid_filter_dialog.h"
#include "platform/grid/views/grid_table_view.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace velmora::grid {
namespace {

using velmora::grid::testing::cityTable;

QAction* menuEntry(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text) return action;
  return nullptr;
}

class GridWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    loadGermanGridTexts();
    model.setTable(cityTable());
    TableViewDefinition view = defaultViewOf(*model.table());
    view.footerSummaries = {{2, SummaryKind::Sum}};
    view.groupSummaries = {{2, SummaryKind::Count}};
    model.setView(view);
    grid.setModel(&model);
    grid.resize(600, 400);
    grid.show();
  }

  // Triggers a header menu entry of a column, as a right click would offer it.
  void choose(int column, const char* caption) {
    auto menu = gridHeaderMenu(*grid.tableView(), column);
    QAction* entry = menuEntry(*menu, QString::fromUtf8(caption));
    ASSERT_NE(entry, nullptr) << caption;
    ASSERT_TRUE(entry->isEnabled()) << caption;
    entry->trigger();
  }

  GridModel model;
  GridTableView grid;
};

TEST_F(GridWidgets, HeaderMenuGroupsAndShowsFooterAndGroupBox) {
  EXPECT_FALSE(grid.footerShown());
  choose(1, "Gruppiere dieses Feld");
  EXPECT_EQ(model.view().groupColumns, std::vector<int>{1});
  EXPECT_EQ(model.rowCount(), 9);  // three city rows and six addresses
  // The entry shows the grouping, and unchecking it ends it.
  EXPECT_TRUE(menuEntry(*gridHeaderMenu(*grid.tableView(), 1), QStringLiteral("Gruppiere dieses Feld"))->isChecked());

  choose(0, "Fußzeile");
  ASSERT_TRUE(grid.footerShown());
  EXPECT_EQ(grid.footerTexts(), (QStringList{"", "", "SUM=1.375,75"}));
  choose(0, "Gruppierungs-Box");
  EXPECT_EQ(grid.groupBoxText(), QStringLiteral("Ort"));

  choose(1, "Gruppiere dieses Feld");
  EXPECT_TRUE(model.view().groupColumns.empty());
  EXPECT_EQ(grid.groupBoxText(), gridText(GridText::GridGroupByBoxHint));
  choose(0, "Fußzeile");
  EXPECT_FALSE(grid.footerShown());
}

TEST_F(GridWidgets, ClickAndEnterOpenAndCloseAGroup) {
  model.setGroupedBy(1, true);
  QTableView* table = grid.tableView();
  const QRect berlin = table->visualRect(model.index(2, 0));  // Aachen, Delta, [Berlin]
  ASSERT_EQ(model.rowKind(2), GridModel::RowKind::Group);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, berlin.center());
  EXPECT_EQ(model.rowCount(), 7);
  table->setCurrentIndex(model.index(2, 0));
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(model.rowCount(), 9);
  // A click on an address row changes nothing.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model.index(1, 0)).center());
  EXPECT_EQ(model.rowCount(), 9);
}

TEST_F(GridWidgets, CardsShowTheShownColumnsThatAreNotGrouped) {
  GridCardView cards;
  cards.setGridModel(&model);
  TableViewDefinition view = model.view();
  view.groupColumns = {1};
  view.sort = {{0, Qt::DescendingOrder}};
  view.columns.push_back(view.columns[0]);  // Firma last
  view.columns.erase(view.columns.begin());
  model.setView(view);
  ASSERT_EQ(cards.cardModel()->rowCount(), 6);
  // Aachen first (groups), the company and the turnover on each card.
  EXPECT_EQ(cards.cardModel()->fields(0),
            (std::vector<std::pair<QString, QString>>{{"Umsatz", "5,00"}, {"Firma", "Delta"}}));
  EXPECT_EQ(cards.cardModel()->index(1).data().toString(), QStringLiteral("Umsatz: 0,25\nFirma: Epsilon"));
  EXPECT_EQ(cards.cardModel()->index(1).data(GridCardModel::TableRowRole).toInt(), 4);
  cards.resize(600, 400);
  cards.show();
  EXPECT_FALSE(cards.visualRect(cards.cardModel()->index(0)).isEmpty());
}

TEST_F(GridWidgets, FilterDialogShowsAndReturnsTheFilter) {
  const TableFilter given{
      FilterJoin::Or, {{1, FilterOperator::Equal, QStringLiteral("Köln")}, {2, FilterOperator::Empty, {}}}, true};
  GridFilterDialog dialog(*model.table(), given);
  ASSERT_EQ(dialog.conditionCount(), 2);
  EXPECT_EQ(dialog.filter(), given);
  EXPECT_EQ(dialog.operatorBox(0)->currentText(), QStringLiteral("gleich"));
  EXPECT_FALSE(dialog.valueEdit(1)->isEnabled());

  dialog.removeCondition(1);
  dialog.addCondition({});
  dialog.columnBox(1)->setCurrentIndex(2);
  dialog.operatorBox(1)->setCurrentIndex(dialog.operatorBox(1)->findText(QStringLiteral("größer als")));
  dialog.valueEdit(1)->setText(QStringLiteral("50"));
  dialog.joinBox()->setCurrentIndex(0);
  dialog.activeBox()->setChecked(false);
  const TableFilter edited{
      FilterJoin::And,
      {{1, FilterOperator::Equal, QStringLiteral("Köln")}, {2, FilterOperator::Greater, QStringLiteral("50")}},
      false};
  EXPECT_EQ(dialog.filter(), edited);
  dialog.activeBox()->setChecked(true);
  TableViewDefinition view = model.view();
  view.filter = dialog.filter();
  model.setView(view);
  EXPECT_EQ(model.dataRowCount(), 2);  // Alpha and Gamma
}

TEST_F(GridWidgets, ColumnChooserReordersAndHides) {
  GridColumnChooser chooser(*model.table(), model.view());
  QListWidget* list = chooser.list();
  ASSERT_EQ(list->count(), 3);
  list->item(0)->setCheckState(Qt::Unchecked);  // Firma
  chooser.moveDown(0);
  chooser.moveUp(2);  // Umsatz before Firma
  const TableViewDefinition view = chooser.view();
  EXPECT_EQ(view.columns, (std::vector<ViewColumn>{{1, 100, true}, {2, 100, true}, {0, 100, false}}));
  model.setView(view);
  EXPECT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ort"));
}

}  // namespace
}  // namespace velmora::grid
