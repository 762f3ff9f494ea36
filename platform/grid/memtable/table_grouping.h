#pragma once

#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_summary.h"

#include <QString>

#include <vector>

// Groups of rows by the values of one or more columns: the first column
// makes the top groups, each further column groups the rows inside them.
// Groups follow the order of their value (ascending, German order for text,
// the empty group first); inside a group the rows keep the order they came
// in. Each group carries its summaries.
namespace velmora::grid {

struct RowGroup {
  int column = 0;
  int level = 0;          // 0 for the top groups
  QString valueText;      // the grouped value as the grid shows it ("" for the empty group)
  std::vector<int> rows;  // every row of the group, nested ones included, in order
  std::vector<RowGroup> children;
  std::vector<QVariant> summaries;  // by the summaries given, in their order
};

std::vector<RowGroup> groupRows(const MemTable& table, const std::vector<int>& rows,
                                const std::vector<int>& groupColumns, const std::vector<SummarySpec>& summaries);

}  // namespace velmora::grid
