#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <vector>

// Copying the rows of a database cursor into an in-memory table.
namespace velmora::db {
class Cursor;
}

namespace velmora::grid {

// The table columns for the cursor's columns, named by their result name:
// text and text BLOBs → Text; integers → Integer, or Decimal with the
// column's scale; floating point → Decimal with 4 digits; DATE → Date, TIME
// → Time, TIMESTAMP → DateTime, BOOLEAN → Boolean. Binary BLOBs and arrays
// get no column.
std::vector<ColumnSpec> columnsOfCursor(const db::Cursor& cursor);

// Which cursor column feeds each table column (matched by name without
// regard to case; -1 where the cursor has none).
std::vector<int> cursorColumnsOf(const db::Cursor& cursor, const MemTable& table);

// Appends the cursor's current row to the table, column by column as mapped.
void appendCursorRow(const db::Cursor& cursor, const std::vector<int>& cursorColumns, MemTable& table);

// Reads every remaining row of the cursor into the table; with
// `copyStructure` the table first gets the cursor's columns (the ones it
// lacks), else the rows fill the columns the table has. Returns the number
// of rows read. Database errors pass through as db::DatabaseError.
int loadCursorToMemTable(db::Cursor& cursor, MemTable& table, bool copyStructure);

}  // namespace velmora::grid
