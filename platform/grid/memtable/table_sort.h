#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <Qt>

#include <vector>

// Sorting the rows of a table by one or more columns. The sort is stable
// (rows with equal keys keep their order), text compares in German order
// without regard to case ("Mueller" < "Muller" < "Müller", "Ärzte" with
// the A; ICU's collation, the one QCollator uses), and null and empty cells
// come first in ascending order.
namespace velmora::grid {

struct SortKey {
  int column = 0;
  Qt::SortOrder order = Qt::AscendingOrder;
  friend bool operator==(const SortKey&, const SortKey&) = default;
};

// The rows given, sorted by the keys in turn.
std::vector<int> sortRows(const MemTable& table, std::vector<int> rows, const std::vector<SortKey>& keys);

// Every row of the table in table order (0, 1, 2, ...).
std::vector<int> allRows(const MemTable& table);

// German text order: < 0, 0, > 0.
int compareGermanText(const QString& a, const QString& b);

// Two cells of one column: null first, then by kind (text in German order).
int compareCells(const MemTable& table, int column, int rowA, int rowB);

}  // namespace velmora::grid
