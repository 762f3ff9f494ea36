#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>
#include <QVariant>

#include <vector>

// Summaries of a column over a set of rows, for the footer of a grid and
// for its group rows. Count counts the rows; sum and average take the
// number columns (integer, decimal, currency) and skip null cells; minimum
// and maximum take every kind (text in German order) and skip null cells.
namespace velmora::grid {

enum class SummaryKind { Count, Sum, Min, Max, Average };

struct SummarySpec {
  int column = 0;
  SummaryKind kind = SummaryKind::Count;
  friend bool operator==(const SummarySpec&, const SummarySpec&) = default;
};

// Count: qlonglong; sum and average: double (invalid for other kinds or
// without values); minimum and maximum: the cell's value (invalid without
// values).
QVariant summarize(const MemTable& table, const std::vector<int>& rows, const SummarySpec& summary);

// The summary as the grid shows it: "SUM=", "MIN=", "MAX=", "AVG=" before a
// number in "#,###,##0.00" form ("SUM=1.234,50"), a count as the number
// alone ("12,00"); minimum and maximum of a column that is no number show
// the cell's text. An invalid value shows nothing.
QString summaryText(const MemTable& table, const SummarySpec& summary, const QVariant& value);

// The summary's name in layouts ("count", "sum", ...) and back.
QString summaryKindName(SummaryKind kind);
bool summaryKindFromName(QStringView name, SummaryKind& kind);

}  // namespace velmora::grid
