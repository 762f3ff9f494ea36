/*
 * Builds a tree of row groups by recursion, one level for each grouping column. A level sorts its
 * rows by its column, so that equal values stand side by side, cuts the sorted list into runs and
 * passes each run on to the next level. The summaries of a group are taken from its own rows, not
 * from those of its children.
 */
#include "platform/grid/memtable/table_grouping.h"

#include "platform/grid/memtable/cell_text.h"
#include "platform/grid/memtable/table_sort.h"

namespace velmora::grid {

namespace {

bool sameGroup(const MemTable& table, int column, int a, int b) {
  if (table.column(column).kind == ColumnKind::Text) return table.text(a, column) == table.text(b, column);
  return table.number(a, column) == table.number(b, column);
}

std::vector<RowGroup> groupLevel(const MemTable& table, const std::vector<int>& rows,
                                 const std::vector<int>& groupColumns, std::size_t level,
                                 const std::vector<SummarySpec>& summaries) {
  std::vector<RowGroup> groups;
  // Past the last grouping column the recursion ends with no children.
  if (level >= groupColumns.size()) return groups;
  const int column = groupColumns[level];
  // The stable sort keeps the incoming order inside each group.
  const std::vector<int> sorted = sortRows(table, rows, {SortKey{column, Qt::AscendingOrder}});
  // [at, end) is one run. For the values 5, 5, 7 the first run is [0, 2) and the second [2, 3). As
  // end starts at at + 1, a group holds at least one row and the loop moves on.
  for (std::size_t at = 0; at < sorted.size();) {
    std::size_t end = at + 1;
    while (end < sorted.size() && sameGroup(table, column, sorted[at], sorted[end])) ++end;
    RowGroup group;
    group.column = column;
    group.level = static_cast<int>(level);
    group.valueText = cellDisplayText(table, sorted[at], column);
    group.rows.assign(sorted.begin() + static_cast<std::ptrdiff_t>(at),
                      sorted.begin() + static_cast<std::ptrdiff_t>(end));
    group.children = groupLevel(table, group.rows, groupColumns, level + 1, summaries);
    for (const SummarySpec& summary : summaries) group.summaries.push_back(summarize(table, group.rows, summary));
    groups.push_back(std::move(group));
    at = end;
  }
  return groups;
}

}  // namespace

std::vector<RowGroup> groupRows(const MemTable& table, const std::vector<int>& rows,
                                const std::vector<int>& groupColumns, const std::vector<SummarySpec>& summaries) {
  return groupLevel(table, rows, groupColumns, 0, summaries);
}

}  // namespace velmora::grid
