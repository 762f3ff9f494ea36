#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Fills one column of a table from values keyed by another column (the
// data-field values of the addresses of a list, keyed by ADRESS_ID). Every
// row whose key has a value gets it, also when several rows share one key;
// when a key has several values the last one counts. Rows without a value
// keep what they hold. The key column is an integer column; an empty value
// empties the cell.
namespace velmora::grid {

struct KeyedValue {
  std::int64_t key = 0;
  QString value;  // as the database keeps it: text, read as the column's kind
};

struct MergeResult {
  int filled = 0;  // rows that got a value
  // Values that did not read as the column's kind ("abc" for a currency
  // column): the row's cell is set to 0 (or null for kinds without a zero).
  QStringList unreadable;
};

MergeResult mergeColumnByKey(MemTable& table, int keyColumn, int targetColumn, const std::vector<KeyedValue>& values);

}  // namespace velmora::grid
