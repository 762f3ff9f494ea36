#include "platform/grid/memtable/column_merge.h"

#include <QHash>

namespace velmora::grid {

MergeResult mergeColumnByKey(MemTable& table, int keyColumn, int targetColumn, const std::vector<KeyedValue>& values) {
  QHash<std::int64_t, const QString*> byKey;
  byKey.reserve(static_cast<qsizetype>(values.size()));
  for (const KeyedValue& value : values) byKey.insert(value.key, &value.value);  // a later value replaces an earlier

  MergeResult result;
  const ColumnKind kind = table.column(targetColumn).kind;
  const bool hasZero = kind == ColumnKind::Integer || kind == ColumnKind::Decimal || kind == ColumnKind::Currency;
  for (int row = 0; row < table.rowCount(); ++row) {
    if (table.isNull(row, keyColumn)) continue;
    const auto found = byKey.constFind(table.number(row, keyColumn));
    if (found == byKey.constEnd()) continue;
    if ((*found)->trimmed().isEmpty()) {
      table.setNull(row, targetColumn);
    } else if (!table.setValue(row, targetColumn, **found)) {
      result.unreadable.append(**found);
      if (hasZero) table.setScaled(row, targetColumn, 0);
    }
    ++result.filled;
  }
  return result;
}

}  // namespace velmora::grid
