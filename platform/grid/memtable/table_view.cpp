/*
 * Turns a view definition into the rows and columns a grid shows. computeViewRows filters, sorts
 * and groups, and then summarizes the remaining rows for the footer. The sort has to come before
 * the grouping, which keeps the sorted order inside each group.
 */
#include "platform/grid/memtable/table_view.h"

namespace velmora::grid {

namespace {

void appendLeafRows(const std::vector<RowGroup>& groups, std::vector<int>& rows) {
  for (const RowGroup& group : groups) {
    // A group holds at least one row, so a further level would have given it children; none means
    // the last level.
    if (group.children.empty())
      rows.insert(rows.end(), group.rows.begin(), group.rows.end());
    else
      appendLeafRows(group.children, rows);
  }
}

}  // namespace

TableViewDefinition defaultViewOf(const MemTable& table) {
  TableViewDefinition view;
  for (int column = 0; column < table.columnCount(); ++column) view.columns.push_back(ViewColumn{column, 100, true});
  return view;
}

std::vector<int> visibleColumns(const TableViewDefinition& view) {
  std::vector<int> columns;
  for (const ViewColumn& column : view.columns)
    if (column.visible) columns.push_back(column.column);
  return columns;
}

TableViewRows computeViewRows(const MemTable& table, const TableViewDefinition& view) {
  TableViewRows result;
  result.rows = sortRows(table, filterRows(table, allRows(table), view.filter), view.sort);
  if (!view.groupColumns.empty()) {
    result.groups = groupRows(table, result.rows, view.groupColumns, view.groupSummaries);
    // Grouping orders the rows by group value first, so the flat list is built again from the
    // leaves.
    result.rows.clear();
    appendLeafRows(result.groups, result.rows);
  }
  for (const SummarySpec& summary : view.footerSummaries)
    result.footer.push_back(summarize(table, result.rows, summary));
  return result;
}

}  // namespace velmora::grid
