#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>

// The column of a list's table that holds one user-defined data field:
// named by the field's name followed by its id (so two fields of one name
// stay apart), tagged with the id, captioned with the name and, when the
// field belongs to a group, " (group)". The field's kind (EART) gives the
// column's: 3 a date, 4 currency, every other kind text.
namespace velmora::grid {

ColumnSpec dataFieldColumn(int fieldId, const QString& fieldName, int kind, const QString& group);

}  // namespace velmora::grid
