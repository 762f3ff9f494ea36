/*
 * Builds the column description of one data field from the values passed in, without looking
 * anything up.
 */
#include "platform/grid/memtable/data_field_column.h"

namespace velmora::grid {

ColumnSpec dataFieldColumn(int fieldId, const QString& fieldName, int kind, const QString& group) {
  ColumnSpec spec;
  spec.name = fieldName + QString::number(fieldId);
  spec.caption = group.isEmpty() ? fieldName : fieldName + QStringLiteral(" (") + group + u')';
  // Currency needs no scale here, as storedScale ignores it for that kind.
  spec.kind = kind == 3 ? ColumnKind::Date : kind == 4 ? ColumnKind::Currency : ColumnKind::Text;
  spec.tag = fieldId;
  return spec;
}

}  // namespace velmora::grid
