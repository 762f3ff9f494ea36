/*
 * Narrows a list of row numbers to those that meet a filter, and translates operators to names and
 * back. filterRows prepares the conditions first, so that a typed value is read once and not for
 * each row, then asks matches until the join is decided. Contains and BeginsWith search the
 * display text; the remaining comparisons use strings for text columns and stored numbers for the
 * other kinds.
 */
#include "platform/grid/memtable/table_filter.h"

#include "platform/grid/memtable/cell_text.h"
#include "platform/grid/memtable/table_sort.h"

#include <array>
#include <optional>
#include <utility>

namespace velmora::grid {

namespace {

// Both name functions walk this table, so a new operator needs an entry here. Layouts keep these
// names, so changing one would make saved filters unknown.
constexpr std::array<std::pair<FilterOperator, const char*>, 10> kNames{{
    {FilterOperator::Equal, "equal"},
    {FilterOperator::NotEqual, "notequal"},
    {FilterOperator::Contains, "contains"},
    {FilterOperator::BeginsWith, "beginswith"},
    {FilterOperator::Greater, "greater"},
    {FilterOperator::GreaterOrEqual, "greaterorequal"},
    {FilterOperator::Less, "less"},
    {FilterOperator::LessOrEqual, "lessorequal"},
    {FilterOperator::Empty, "empty"},
    {FilterOperator::NotEmpty, "notempty"},
}};

// One condition, prepared once: its value in the column's kind (a one-row
// table does the reading, the same as for loaded values).
class PreparedCondition {
 public:
  // The probe has the same column spec, so both sides share one scale: "12,5" for a Decimal column
  // of scale 2 becomes 1250. number_ stays unset when the value does not read.
  PreparedCondition(const MemTable& table, const FilterCondition& condition)
      : table_(table), condition_(condition), kind_(table.column(condition.column).kind) {
    if (kind_ != ColumnKind::Text) {
      MemTable probe({table.column(condition.column)});
      probe.appendRow();
      if (probe.setValue(0, 0, condition.value) && !probe.isNull(0, 0)) number_ = probe.number(0, 0);
    }
  }

  bool matches(int row) const {
    const int column = condition_.column;
    // In a text column a stored empty text counts as empty, just like a null.
    const bool empty = kind_ == ColumnKind::Text ? table_.text(row, column).isEmpty() : table_.isNull(row, column);
    switch (condition_.op) {
      case FilterOperator::Empty: return empty;
      case FilterOperator::NotEmpty: return !empty;
      case FilterOperator::Contains:
        // Searching the display text means that a currency cell shown as "1.234,50" is found by
        // "1.2" or "34,5".
        return !empty && cellDisplayText(table_, row, column).contains(condition_.value, Qt::CaseInsensitive);
      case FilterOperator::BeginsWith:
        return !empty && cellDisplayText(table_, row, column).startsWith(condition_.value, Qt::CaseInsensitive);
      // Decided ahead of the test for empty cells below, which would turn them away although they
      // count as not equal.
      case FilterOperator::NotEqual: return empty || compare(row) != 0;
      default: break;
    }
    if (empty) return false;
    const std::optional<int> c = compare(row);
    if (!c) return false;
    switch (condition_.op) {
      case FilterOperator::Equal: return *c == 0;
      case FilterOperator::Greater: return *c > 0;
      case FilterOperator::GreaterOrEqual: return *c >= 0;
      case FilterOperator::Less: return *c < 0;
      case FilterOperator::LessOrEqual: return *c <= 0;
      default: return false;
    }
  }

 private:
  // The cell against the condition's value; nullopt when the value did not read.
  std::optional<int> compare(int row) const {
    if (kind_ == ColumnKind::Text) {
      const QString cell = table_.text(row, condition_.column);
      if (condition_.op == FilterOperator::Equal || condition_.op == FilterOperator::NotEqual)
        return cell.compare(condition_.value, Qt::CaseInsensitive);
      return compareGermanText(cell, condition_.value);
    }
    if (!number_) return std::nullopt;
    const std::int64_t cell = table_.number(row, condition_.column);
    // Comparing instead of subtracting avoids an overflow between numbers far apart.
    return cell < *number_ ? -1 : cell > *number_ ? 1 : 0;
  }

  // Held by reference, so the table must outlive the condition; filterRows keeps its conditions
  // only for the length of the call.
  const MemTable& table_;
  FilterCondition condition_;
  ColumnKind kind_;
  std::optional<std::int64_t> number_;
};

}  // namespace

std::vector<int> filterRows(const MemTable& table, const std::vector<int>& rows, const TableFilter& filter) {
  if (!filter.filters()) return rows;
  std::vector<PreparedCondition> conditions;
  for (const FilterCondition& condition : filter.conditions) {
    // A condition on a column the table lacks gives an empty result, whichever join is set.
    if (condition.column < 0 || condition.column >= table.columnCount()) return {};
    conditions.emplace_back(table, condition);
  }
  std::vector<int> kept;
  for (const int row : rows) {
    // And starts as met and falls with the first miss; Or starts as not met and needs one match.
    // An empty list of conditions would therefore drop all rows under Or, but it has already
    // returned above.
    bool meets = filter.join == FilterJoin::And;
    for (const PreparedCondition& condition : conditions) {
      const bool match = condition.matches(row);
      if (filter.join == FilterJoin::And && !match) {
        meets = false;
        break;
      }
      if (filter.join == FilterJoin::Or && match) {
        meets = true;
        break;
      }
    }
    if (meets) kept.push_back(row);
  }
  return kept;
}

QString filterOperatorName(FilterOperator op) {
  for (const auto& [value, name] : kNames)
    if (value == op) return QString::fromLatin1(name);
  return {};
}

// The name must match exactly, including case; op is left untouched when it is unknown.
bool filterOperatorFromName(QStringView name, FilterOperator& op) {
  for (const auto& [value, text] : kNames) {
    if (name == QLatin1StringView(text)) {
      op = value;
      return true;
    }
  }
  return false;
}

}  // namespace velmora::grid
