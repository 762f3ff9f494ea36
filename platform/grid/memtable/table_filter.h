#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>
#include <QVariant>

#include <vector>

// A filter over the rows of a table: conditions on columns, all of which
// (and) or any of which (or) a row must meet. Text compares without regard
// to case ("contains", "begins with" and "equal" alike); "greater" and
// "less" compare text in German order and the other kinds by value. A
// condition's value is read as the column's kind; one that does not read
// (a date column and "abc") matches no row, except for the text operators,
// which look at the cell's display text ("31.01." contains "01."). Null
// cells meet only "empty" (and "not equal").
namespace velmora::grid {

enum class FilterOperator {
  Equal,
  NotEqual,
  Contains,
  BeginsWith,
  Greater,
  GreaterOrEqual,
  Less,
  LessOrEqual,
  Empty,
  NotEmpty
};
enum class FilterJoin { And, Or };

struct FilterCondition {
  int column = 0;
  FilterOperator op = FilterOperator::Equal;
  QString value;  // as the user typed it
  friend bool operator==(const FilterCondition&, const FilterCondition&) = default;
};

struct TableFilter {
  FilterJoin join = FilterJoin::And;
  std::vector<FilterCondition> conditions;
  bool active = true;  // an inactive filter keeps its conditions and lets every row through

  bool filters() const { return active && !conditions.empty(); }
  friend bool operator==(const TableFilter&, const TableFilter&) = default;
};

// The rows given (in their order) that meet the filter.
std::vector<int> filterRows(const MemTable& table, const std::vector<int>& rows, const TableFilter& filter);

// The operator's name in layouts and the filter dialog's list ("equal",
// "contains", ...) and back (false for an unknown name).
QString filterOperatorName(FilterOperator op);
bool filterOperatorFromName(QStringView name, FilterOperator& op);

}  // namespace velmora::grid
