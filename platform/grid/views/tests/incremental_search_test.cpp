// The incremental search jumps in the order and by the column the user sees.

#include "platform/grid/views/incremental_search.h"

#include "city_fixture.h"
#include "platform/grid/grid_texts.h"
#include "platform/grid/views/grid_table_view.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

namespace velmora::grid {
namespace {

using velmora::grid::testing::cityTable;

TEST(IncrementalSearch, JumpsToTheFirstShownRowWhoseLeftmostColumnStartsWithTheText) {
  loadGermanGridTexts();
  GridModel model;
  model.setTable(cityTable());
  TableViewDefinition view = defaultViewOf(*model.table());
  view.sort = {{0, Qt::DescendingOrder}};
  model.setView(view);
  GridTableView grid;
  grid.setModel(&model);
  QTableView& table = *grid.tableView();
  auto current = [&table]() -> QString {
    const QModelIndex at = table.currentIndex();
    return at.sibling(at.row(), 0).data().toString() + u'/' + at.sibling(at.row(), 1).data().toString();
  };

  const struct {
    const char* text;
    bool found;
    const char* current;
  } cases[] = {
      {"ep", true, "Epsilon/Berlin"},
      {"ALPHA", true, "Alpha/Köln"},
      {"x", false, "Alpha/Köln"},
      {"", false, "Alpha/Köln"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(jumpToRowStartingWith(table, QString::fromUtf8(c.text)), c.found);
    EXPECT_EQ(current(), QString::fromUtf8(c.current));
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);
  }

  // With the city moved to the front the city is searched, the first of the
  // shown order (Zeta before Gamma before Alpha) found.
  table.horizontalHeader()->moveSection(1, 0);
  EXPECT_TRUE(jumpToRowStartingWith(table, QStringLiteral("kö")));
  EXPECT_EQ(current(), "Zeta/Köln");
}

}  // namespace
}  // namespace velmora::grid
