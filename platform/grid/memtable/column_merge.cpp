#include "platform/grid/memtable/column_merge.h"

#include <algorithm>
#include <utility>

namespace velmora::grid {

namespace {

bool hasZero(ColumnKind kind) {
  return kind == ColumnKind::Integer || kind == ColumnKind::Decimal || kind == ColumnKind::Currency;
}

}  // namespace

MergeResult mergeColumnByKey(MemTable& table, int keyColumn, int targetColumn, const std::vector<KeyedValue>& values) {
  // The rows by key, so that each value finds all rows of its address; the
  // values are walked in their order, so a later value of a key wins.
  std::vector<std::pair<std::int64_t, int>> rows;
  rows.reserve(static_cast<std::size_t>(table.rowCount()));
  for (int row = 0; row < table.rowCount(); ++row)
    if (!table.isNull(row, keyColumn)) rows.emplace_back(table.number(row, keyColumn), row);
  std::sort(rows.begin(), rows.end());

  std::vector<const QString*> chosen(rows.size(), nullptr);
  for (const KeyedValue& value : values) {
    auto at = std::lower_bound(rows.begin(), rows.end(), std::pair<std::int64_t, int>(value.key, -1));
    for (; at != rows.end() && at->first == value.key; ++at)
      chosen[static_cast<std::size_t>(at - rows.begin())] = &value.value;
  }

  MergeResult result;
  const bool zero = hasZero(table.column(targetColumn).kind);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString* found = chosen[i];
    if (found == nullptr) continue;
    const int row = rows[i].second;
    if (found->trimmed().isEmpty()) {
      table.setNull(row, targetColumn);
    } else if (!table.setValue(row, targetColumn, *found)) {
      result.unreadable.append(*found);
      if (zero) table.setScaled(row, targetColumn, 0);
    }
    ++result.filled;
  }
  return result;
}

}  // namespace velmora::grid
