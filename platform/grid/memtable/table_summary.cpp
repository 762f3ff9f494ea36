/*
 * Computes one value over a column and a set of rows, and turns such a value into text. summarize
 * returns the raw value, invalid when there is nothing to compute. summaryText expects a value
 * made with the same SummarySpec, as it picks the prefix and the format from the spec. kNames
 * serves the lookup of names in both directions.
 */
#include "platform/grid/memtable/table_summary.h"

#include "platform/grid/memtable/cell_conversion.h"
#include "platform/grid/memtable/cell_text.h"
#include "platform/grid/memtable/table_sort.h"

#include <array>
#include <cmath>
#include <utility>

namespace velmora::grid {

namespace {

constexpr std::array<std::pair<SummaryKind, const char*>, 5> kNames{{
    {SummaryKind::Count, "count"},
    {SummaryKind::Sum, "sum"},
    {SummaryKind::Min, "min"},
    {SummaryKind::Max, "max"},
    {SummaryKind::Average, "average"},
}};

bool isNumberKind(ColumnKind kind) {
  return kind == ColumnKind::Integer || kind == ColumnKind::Decimal || kind == ColumnKind::Currency;
}

double scaleFactor(const ColumnSpec& spec) { return std::pow(10.0, storedScale(spec)); }

// Rounds to whole hundredths, half away from zero: 1234.5 becomes 123450 and shows as "1.234,50".
QString numberText(double value) {
  return germanDecimalText(static_cast<std::int64_t>(std::llround(value * 100.0)), 2, 2, true);
}

}  // namespace

QVariant summarize(const MemTable& table, const std::vector<int>& rows, const SummarySpec& summary) {
  if (summary.kind == SummaryKind::Count) return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(rows.size()));
  const int column = summary.column;
  const ColumnSpec& spec = table.column(column);
  if (summary.kind == SummaryKind::Min || summary.kind == SummaryKind::Max) {
    int best = -1;
    for (const int row : rows) {
      if (table.isNull(row, column) || (spec.kind == ColumnKind::Text && table.text(row, column).isEmpty())) continue;
      // best stays -1 until a row with a value is found. The comparison below is strict, so among
      // equal cells the first row wins.
      const int c = best < 0 ? 0 : compareCells(table, column, row, best);
      if (best < 0 || (summary.kind == SummaryKind::Min ? c < 0 : c > 0)) best = row;
    }
    return best < 0 ? QVariant() : table.value(best, column);
  }
  if (!isNumberKind(spec.kind)) return {};
  // Sums add the stored integers, so that currency sums are exact.
  __int128 total = 0;
  // Counts the cells with a value, so the average of 10, 20 and a null is 30 / 2 = 15.
  qlonglong count = 0;
  for (const int row : rows) {
    if (table.isNull(row, column)) continue;
    total += table.number(row, column);
    ++count;
  }
  if (count == 0) return {};
  // The scale is taken out once, after the exact addition: with a stored scale of 2, a total of
  // 125050 becomes 1250.5.
  const double sum = static_cast<double>(total) / scaleFactor(spec);
  return summary.kind == SummaryKind::Sum ? sum : sum / static_cast<double>(count);
}

QString summaryText(const MemTable& table, const SummarySpec& summary, const QVariant& value) {
  if (!value.isValid()) return {};
  const char* prefix = "";
  switch (summary.kind) {
    case SummaryKind::Count: return numberText(value.toDouble());
    case SummaryKind::Sum: prefix = "SUM="; break;
    case SummaryKind::Min: prefix = "MIN="; break;
    case SummaryKind::Max: prefix = "MAX="; break;
    case SummaryKind::Average: prefix = "AVG="; break;
  }
  if (isNumberKind(table.column(summary.column).kind))
    return QString::fromLatin1(prefix) + numberText(value.toDouble());
  // A minimum or maximum of a column that is no number: its cell text.
  MemTable one({table.column(summary.column)});
  // The value goes into a one-cell table with the same column spec, so that cellDisplayText
  // formats it as it would a cell of the real table.
  one.appendRow();
  one.setValue(0, 0, value);
  return QString::fromLatin1(prefix) + cellDisplayText(one, 0, 0);
}

QString summaryKindName(SummaryKind kind) {
  for (const auto& [value, name] : kNames)
    if (value == kind) return QString::fromLatin1(name);
  return {};
}

// The match is exact, so "Sum" is not found. For an unknown name kind keeps its old value.
bool summaryKindFromName(QStringView name, SummaryKind& kind) {
  for (const auto& [value, text] : kNames) {
    if (name == QLatin1StringView(text)) {
      kind = value;
      return true;
    }
  }
  return false;
}

}  // namespace velmora::grid
