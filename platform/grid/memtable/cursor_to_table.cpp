/*
 * Derives table columns from a cursor's result columns and copies its rows into them.
 * loadCursorToMemTable runs the whole path: it adds columns if asked, builds the mapping once,
 * then appends a row per fetch. specOf decides in both steps which cursor columns can be held at
 * all, so a column without a spec is neither created nor read.
 */
#include "platform/grid/memtable/cursor_to_table.h"

#include "platform/db/cursor.h"

#include <optional>

namespace velmora::grid {

namespace {

std::optional<ColumnSpec> specOf(const db::ColumnInfo& info) {
  ColumnSpec spec;
  spec.name = info.alias.isEmpty() ? info.name : info.alias;
  switch (info.type) {
    case db::ColumnType::Char:
    case db::ColumnType::VarChar: spec.kind = ColumnKind::Text; break;
    case db::ColumnType::Blob:
      if (!info.isTextBlob()) return std::nullopt;
      spec.kind = ColumnKind::Text;
      break;
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt:
      // A scaled integer type holds a decimal: scale 2 gives a Decimal column with two digits,
      // scale 0 a plain Integer.
      spec.kind = info.scale > 0 ? ColumnKind::Decimal : ColumnKind::Integer;
      spec.scale = info.scale;
      break;
    case db::ColumnType::Float:
    case db::ColumnType::Double:
      spec.kind = ColumnKind::Decimal;
      spec.scale = 4;
      break;
    case db::ColumnType::Date: spec.kind = ColumnKind::Date; break;
    case db::ColumnType::Time: spec.kind = ColumnKind::Time; break;
    case db::ColumnType::Timestamp: spec.kind = ColumnKind::DateTime; break;
    case db::ColumnType::Boolean: spec.kind = ColumnKind::Boolean; break;
    case db::ColumnType::Null:
    case db::ColumnType::Array: return std::nullopt;
  }
  return spec;
}

}  // namespace

std::vector<ColumnSpec> columnsOfCursor(const db::Cursor& cursor) {
  std::vector<ColumnSpec> columns;
  for (int i = 0; i < cursor.columnCount(); ++i)
    if (auto spec = specOf(cursor.column(i))) columns.push_back(std::move(*spec));
  return columns;
}

std::vector<int> cursorColumnsOf(const db::Cursor& cursor, const MemTable& table) {
  std::vector<int> mapping;
  for (int column = 0; column < table.columnCount(); ++column) {
    const int found = cursor.columnIndex(table.column(column).name);
    // A name match alone is not enough: a table column named like a binary BLOB gets -1, so
    // appendCursorRow does not read the BLOB.
    mapping.push_back(found >= 0 && specOf(cursor.column(found)) ? found : -1);
  }
  return mapping;
}

void appendCursorRow(const db::Cursor& cursor, const std::vector<int>& cursorColumns, MemTable& table) {
  const int row = table.appendRow();
  for (int column = 0; column < static_cast<int>(cursorColumns.size()); ++column) {
    const int from = cursorColumns[static_cast<std::size_t>(column)];
    // appendRow has already made the cells null, so skipping is all a null or unmapped column
    // needs.
    if (from < 0 || cursor.isNull(from)) continue;
    const db::Value value = cursor.value(from);
    switch (table.column(column).kind) {
      case ColumnKind::Text: table.setText(row, column, value.toString()); break;
      case ColumnKind::Integer: table.setInteger(row, column, value.toInt64()); break;
      case ColumnKind::Decimal:
      case ColumnKind::Currency: {
        const db::Decimal d = value.kind() == db::Value::Kind::Double ? db::Decimal{} : value.toDecimal();
        // Doubles, and decimals with more digits than the column keeps, go through setValue, which
        // rounds them to the stored scale.
        if (value.kind() == db::Value::Kind::Double || d.scale > storedScale(table.column(column)))
          table.setValue(row, column, value.toDouble());
        else {
          // Raises the integer to the column's scale without a detour through double: 12.5 arrives
          // as 125 at scale 1 and, for scale 4, is multiplied by 10 three times to 125000.
          std::int64_t unscaled = d.unscaled;
          for (int s = d.scale; s < storedScale(table.column(column)); ++s) unscaled *= 10;
          table.setScaled(row, column, unscaled);
        }
        break;
      }
      case ColumnKind::Date: table.setDate(row, column, value.toDate()); break;
      case ColumnKind::Time: table.setTime(row, column, value.toTime()); break;
      case ColumnKind::DateTime: table.setDateTime(row, column, value.toDateTime()); break;
      case ColumnKind::Boolean: table.setBoolean(row, column, value.toBool()); break;
    }
  }
}

// Rows are added behind those the table already has, and the result counts the new ones only. When
// a fetch throws, the rows appended before it stay in the table.
int loadCursorToMemTable(db::Cursor& cursor, MemTable& table, bool copyStructure) {
  if (copyStructure)
    for (ColumnSpec& spec : columnsOfCursor(cursor))
      if (table.columnIndex(spec.name) < 0) table.addColumn(std::move(spec));
  // Must follow the adding of columns, since the mapping has one entry per table column present at
  // this point.
  const std::vector<int> mapping = cursorColumnsOf(cursor, table);
  int rows = 0;
  while (cursor.fetch()) {
    appendCursorRow(cursor, mapping, table);
    ++rows;
  }
  return rows;
}

}  // namespace velmora::grid
