/*
 * Turns a stored cell into display text by its column's kind: decimals go through
 * germanDecimalText, dates and times through Qt formats, and text comes back as stored. Nulls are
 * answered first, because their stored marker would otherwise be formatted like a number.
 */
#include "platform/grid/memtable/cell_text.h"

#include "platform/grid/memtable/cell_conversion.h"

namespace velmora::grid {

QString cellDisplayText(const MemTable& table, int row, int column) {
  if (table.isNull(row, column)) return {};
  const ColumnSpec& spec = table.column(column);
  const std::int64_t n = table.number(row, column);
  switch (spec.kind) {
    case ColumnKind::Text: return table.text(row, column);
    case ColumnKind::Integer: return QString::number(n);
    case ColumnKind::Decimal: return germanDecimalText(n, storedScale(spec), storedScale(spec), false);
    // Stored with four digits, shown with two: 12345000 becomes "1.234,50".
    case ColumnKind::Currency: return germanDecimalText(n, storedScale(spec), 2, true);
    case ColumnKind::Date: return QDate::fromJulianDay(n).toString(QStringLiteral("dd.MM.yyyy"));
    case ColumnKind::Time:
      return QTime::fromMSecsSinceStartOfDay(static_cast<int>(n)).toString(QStringLiteral("hh:mm"));
    case ColumnKind::DateTime: return storedToDateTime(n).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    case ColumnKind::Boolean: return n != 0 ? QStringLiteral("Ja") : QStringLiteral("Nein");
  }
  return {};
}

}  // namespace velmora::grid
