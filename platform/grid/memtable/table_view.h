#pragma once

#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_filter.h"
#include "platform/grid/memtable/table_grouping.h"
#include "platform/grid/memtable/table_sort.h"
#include "platform/grid/memtable/table_summary.h"

#include <vector>

// How a grid shows a table: its columns in view order with width and
// visibility, sort, grouping, summaries and filter; and the rows that
// follow from it. Exports, the grid model and the layout text all work from
// this one description.
namespace velmora::grid {

struct ViewColumn {
  int column = 0;
  int width = 100;
  bool visible = true;
  friend bool operator==(const ViewColumn&, const ViewColumn&) = default;
};

struct TableViewDefinition {
  std::vector<ViewColumn> columns;  // view order; a table column missing here is not shown
  std::vector<SortKey> sort;
  std::vector<int> groupColumns;
  std::vector<SummarySpec> footerSummaries;
  std::vector<SummarySpec> groupSummaries;
  bool footerVisible = false;
  TableFilter filter;
  friend bool operator==(const TableViewDefinition&, const TableViewDefinition&) = default;
};

// Every column of the table, visible, in table order, width 100.
TableViewDefinition defaultViewOf(const MemTable& table);

// The visible columns in view order.
std::vector<int> visibleColumns(const TableViewDefinition& view);

struct TableViewRows {
  // The rows that pass the filter, in the order shown: sorted, and with
  // groups one group after another (all groups expanded).
  std::vector<int> rows;
  std::vector<RowGroup> groups;  // empty without grouping
  std::vector<QVariant> footer;  // by view.footerSummaries
};

TableViewRows computeViewRows(const MemTable& table, const TableViewDefinition& view);

}  // namespace velmora::grid
