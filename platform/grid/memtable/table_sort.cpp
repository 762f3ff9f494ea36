/*
 * Sorts row numbers by precomputed keys. sortRows turns each sort column into one ColumnKeys,
 * sorts positions in the input with a comparator that asks the columns in turn, and then maps the
 * positions back to row numbers. Cells are thus read while the keys are built and not during the
 * comparisons. compareCells instead compares two cells straight from the table, without keys.
 */
#include "platform/grid/memtable/table_sort.h"

#include "platform/text/german_collator.h"

#include <QCollator>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>

#include <unicode/ucol.h>

namespace velmora::grid {

namespace {

using text::germanCollator;

// ICU's German collator at the strength QCollator uses without regard to
// case, for sort keys: the keys of a whole column go into one buffer and
// compare as plain bytes, much faster than QCollatorSortKey objects.
struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};

// Each thread opens its own collator at its first call and closes it when it ends, so the collator
// needs no lock. Secondary strength ignores case but keeps accents apart. The result is null if
// ICU cannot open the collator; keysOf checks for that.
UCollator* germanSortCollator() {
  thread_local const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorCloser> c(ucol_open("de_DE", &status));
    if (U_SUCCESS(status)) ucol_setStrength(c.get(), UCOL_SECONDARY);
    return c;
  }();
  return collator.get();
}

// The precomputed keys of one sort column for the rows being sorted, by
// their place in the input.
struct ColumnKeys {
  bool descending = false;
  bool text = false;
  std::vector<bool> nulls;
  std::vector<std::int64_t> numbers;
  std::vector<char> textKeys;           // NUL-terminated ICU sort keys, one after another
  // Offsets rather than pointers, because textKeys may move in memory as it grows.
  std::vector<std::size_t> keyOffsets;  // where each row's key starts

  // a and b are places in the input, not row numbers. A null is smaller than a value and two nulls
  // are equal, so that the next column decides. Negating the result for descending order also
  // moves the nulls to the end. strcmp fits the text keys because ICU ends a key with a zero byte
  // and puts none inside it.
  int compare(std::size_t a, std::size_t b) const {
    int result = 0;
    if (nulls[a] || nulls[b]) {
      result = nulls[a] == nulls[b] ? 0 : nulls[a] ? -1 : 1;
    } else if (text) {
      result = std::strcmp(textKeys.data() + keyOffsets[a], textKeys.data() + keyOffsets[b]);
    } else {
      result = numbers[a] < numbers[b] ? -1 : numbers[a] > numbers[b] ? 1 : 0;
    }
    return descending ? -result : result;
  }
};

// The first try allows four bytes for each UTF-16 unit plus 16, so "Köln" gets 4 * 4 + 16 = 32.
// ICU returns the full length needed even when the room is too small, so one more call with that
// length is enough. The last resize cuts off the unused rest, and the next key starts right after
// the NUL.
void appendSortKey(UCollator* collator, const QString& text, std::vector<char>& keys) {
  const std::size_t start = keys.size();
  keys.resize(start + static_cast<std::size_t>(text.size()) * 4 + 16);
  const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
  auto room = static_cast<int32_t>(keys.size() - start);
  int32_t length = ucol_getSortKey(collator, chars, static_cast<int32_t>(text.size()),
                                   reinterpret_cast<uint8_t*>(keys.data() + start), room);
  if (length > room) {
    keys.resize(start + static_cast<std::size_t>(length));
    length = ucol_getSortKey(collator, chars, static_cast<int32_t>(text.size()),
                             reinterpret_cast<uint8_t*>(keys.data() + start), length);
  }
  keys.resize(start + static_cast<std::size_t>(length));  // the key ends with its NUL
}

ColumnKeys keysOf(const MemTable& table, const std::vector<int>& rows, const SortKey& key) {
  ColumnKeys keys;
  keys.descending = key.order == Qt::DescendingOrder;
  keys.text = table.column(key.column).kind == ColumnKind::Text;
  keys.nulls.reserve(rows.size());
  UCollator* collator = keys.text ? germanSortCollator() : nullptr;
  if (keys.text && collator == nullptr) throw std::runtime_error("the German collation of ICU is missing");
  if (keys.text)
    keys.keyOffsets.reserve(rows.size());
  else
    keys.numbers.reserve(rows.size());
  for (const int row : rows) {
    // An empty text sorts with the null cells.
    const QString text = keys.text ? table.text(row, key.column) : QString();
    keys.nulls.push_back(keys.text ? text.isEmpty() : table.isNull(row, key.column));
    if (keys.text) {
      keys.keyOffsets.push_back(keys.textKeys.size());
      appendSortKey(collator, text, keys.textKeys);
    } else {
      // A null cell adds an entry too, so that numbers and nulls share the same index.
      keys.numbers.push_back(table.number(row, key.column));
    }
  }
  return keys;
}

}  // namespace

std::vector<int> allRows(const MemTable& table) {
  std::vector<int> rows(static_cast<std::size_t>(table.rowCount()));
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

std::vector<int> sortRows(const MemTable& table, std::vector<int> rows, const std::vector<SortKey>& keys) {
  if (keys.empty() || rows.size() < 2) return rows;
  std::vector<ColumnKeys> columnKeys;
  columnKeys.reserve(keys.size());
  for (const SortKey& key : keys) columnKeys.push_back(keysOf(table, rows, key));
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    for (const ColumnKeys& k : columnKeys)
      if (const int c = k.compare(a, b); c != 0) return c < 0;
    return false;
  });
  std::vector<int> sorted;
  sorted.reserve(rows.size());
  for (const std::size_t at : order) sorted.push_back(rows[at]);
  return sorted;
}

int compareGermanText(const QString& a, const QString& b) { return germanCollator().compare(a, b); }

int compareCells(const MemTable& table, int column, int rowA, int rowB) {
  if (table.column(column).kind == ColumnKind::Text) {
    const QString a = table.text(rowA, column);
    const QString b = table.text(rowB, column);
    // Decided before the collator is asked, with the same rule for empty texts as the sort keys.
    if (a.isEmpty() || b.isEmpty()) return a.isEmpty() == b.isEmpty() ? 0 : a.isEmpty() ? -1 : 1;
    return compareGermanText(a, b);
  }
  const std::int64_t a = table.number(rowA, column);
  const std::int64_t b = table.number(rowB, column);
  return a < b ? -1 : a > b ? 1 : 0;  // kNull is the smallest number
}

}  // namespace velmora::grid
