#pragma once

#include "platform/grid/memtable/mem_table.h"
#include "platform/grid/memtable/table_filter.h"
#include "platform/grid/memtable/table_summary.h"
#include "platform/grid/memtable/table_view.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The layout of a grid as a text of our own, kept with a stored list: the
// columns in view order with width and visibility, sort, grouping, footer
// and group summaries, the filter, and whether the data-field columns are
// shown. Columns are named by their field name, so a layout still fits when
// the list's columns change. The text is line-based and versioned:
//
//   velmora-grid-layout 1
//   column FIRMA 150 1
//   sort ORT asc
//   group ORT
//   footer 1
//   summary footer UMSATZ sum
//   summary group UMSATZ count
//   filter and 1
//   condition UMSATZ greater 1.000%2C00
//   datafields 0
//   end
//
// Names and values are percent-encoded (so they hold no blank or line
// break). A text that is damaged anywhere (unknown line, wrong number of
// words, a number out of range, a missing "end") is refused as a whole.
namespace velmora::grid {

struct LayoutColumn {
  QString name;
  int width = 100;
  bool visible = true;
  friend bool operator==(const LayoutColumn&, const LayoutColumn&) = default;
};

struct LayoutSort {
  QString name;
  Qt::SortOrder order = Qt::AscendingOrder;
  friend bool operator==(const LayoutSort&, const LayoutSort&) = default;
};

struct LayoutSummary {
  QString name;
  SummaryKind kind = SummaryKind::Count;
  friend bool operator==(const LayoutSummary&, const LayoutSummary&) = default;
};

struct LayoutCondition {
  QString name;
  FilterOperator op = FilterOperator::Equal;
  QString value;
  friend bool operator==(const LayoutCondition&, const LayoutCondition&) = default;
};

struct GridLayout {
  std::vector<LayoutColumn> columns;
  std::vector<LayoutSort> sort;
  QStringList groups;
  bool footerVisible = false;
  std::vector<LayoutSummary> footerSummaries;
  std::vector<LayoutSummary> groupSummaries;
  FilterJoin filterJoin = FilterJoin::And;
  bool filterActive = true;
  std::vector<LayoutCondition> conditions;
  bool dataFieldsShown = false;
  friend bool operator==(const GridLayout&, const GridLayout&) = default;
};

inline constexpr int kMaxColumnWidth = 10000;

QString writeGridLayout(const GridLayout& layout);
std::optional<GridLayout> parseGridLayout(QStringView text);

// The layout of a view over a table, and the view a layout gives over a
// table: names the table lacks are left out; table columns the layout does
// not name come last, hidden.
GridLayout layoutOfView(const MemTable& table, const TableViewDefinition& view);
TableViewDefinition viewOfLayout(const MemTable& table, const GridLayout& layout);

}  // namespace velmora::grid
