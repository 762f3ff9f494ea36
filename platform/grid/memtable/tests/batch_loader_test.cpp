/*
 * Tests that loadInBatches hands over the first 300 rows early when there are more, then the whole
 * table, and how it ends on an error or a cancel. load drives it with a made-up row source and
 * records in a Load what the callbacks receive. The tests compare that record with the expected
 * hand-overs.
 */
#include "platform/grid/memtable/batch_loader.h"

#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::grid {
namespace {

struct HandOver {
  int rows;
  bool complete;
  bool merged;  // every handed-over row has its merged column
  friend bool operator==(const HandOver&, const HandOver&) = default;
};

struct Load {
  std::vector<HandOver> handOvers;
  QStringList errors;
  bool result = false;
  int merges = 0;
};

// Loads `rows` numbered rows; the merge fills column 1 with the row number;
// the source fails at row `failAt` when that is not negative.
Load load(int rows, int failAt = -1, std::atomic_bool* cancel = nullptr, int cancelAt = -1) {
  Load out;
  int next = 0;
  BatchLoadCallbacks callbacks;
  callbacks.readRow = [&](MemTable& table) {
    // The default of -1 for failAt and cancelAt never equals next, which starts at 0. This check
    // comes before the one for the end, so the source can also fail exactly at its end.
    if (next == failAt) throw std::runtime_error("connection lost");
    if (next == cancelAt && cancel) cancel->store(true);
    if (next >= rows) return false;
    table.setInteger(table.appendRow(), 0, next++);
    return true;
  };
  callbacks.mergeColumns = [&](MemTable& table) {
    ++out.merges;
    for (int row = 0; row < table.rowCount(); ++row) table.setInteger(row, 1, table.number(row, 0));
  };
  callbacks.handOver = [&](std::shared_ptr<const MemTable> table, bool complete) {
    bool merged = true;
    // Column 0 holds the numbers from 0 on, so the merged column must equal the row index. An
    // empty table leaves merged true.
    for (int row = 0; row < table->rowCount(); ++row) merged = merged && table->number(row, 1) == row;
    out.handOvers.push_back({table->rowCount(), complete, merged});
  };
  callbacks.failed = [&](const QString& error) { out.errors.append(error); };
  MemTable table(
      {{QStringLiteral("ADRESS_ID"), {}, ColumnKind::Integer}, {QStringLiteral("F1"), {}, ColumnKind::Integer}});
  out.result = loadInBatches(std::move(table), callbacks, cancel);
  return out;
}

struct BatchCase {
  const char* name;
  int rows;
  std::vector<HandOver> handOvers;
};

class FirstBatch : public ::testing::TestWithParam<BatchCase> {};

TEST_P(FirstBatch, HandsOverThe300RowsFirstOnlyWhenThereAreMore) {
  const Load result = load(GetParam().rows);
  EXPECT_TRUE(result.result);
  EXPECT_EQ(result.handOvers, GetParam().handOvers);
  EXPECT_TRUE(result.errors.isEmpty());
}

// The second hand-over holds the whole table, not just the rest: 301 rows give 300 and then 301.
// Exactly 300 rows give a single, complete hand-over.
const BatchCase kBatchCases[] = {
    {"Empty", 0, {{0, true, true}}},
    {"OneRow", 1, {{1, true, true}}},
    {"Exactly300", 300, {{300, true, true}}},
    {"Then301", 301, {{300, false, true}, {301, true, true}}},
    {"Thousand", 1000, {{300, false, true}, {1000, true, true}}},
};
INSTANTIATE_TEST_SUITE_P(Table, FirstBatch, ::testing::ValuesIn(kBatchCases), velmora::testing::caseName);

TEST(BatchLoad, AFailingSourceIsReportedAndHandsOverNoCompleteTable) {
  const Load result = load(1000, 500);
  EXPECT_FALSE(result.result);
  EXPECT_EQ(result.errors, QStringList{QStringLiteral("connection lost")});
  EXPECT_EQ(result.handOvers, (std::vector<HandOver>{{300, false, true}}));
}

TEST(BatchLoad, ACancelledLoadStopsHandingOver) {
  std::atomic_bool cancel = false;
  const Load result = load(1000, -1, &cancel, 400);
  EXPECT_FALSE(result.result);
  EXPECT_EQ(result.handOvers, (std::vector<HandOver>{{300, false, true}}));
  // The one merge belongs to the first 300 rows; the rows read after them are not merged.
  EXPECT_EQ(result.merges, 1);
}

}  // namespace
}  // namespace velmora::grid
