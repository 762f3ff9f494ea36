#include "platform/grid/memtable/table_sort.h"

#include "address_fixture.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

using namespace velmora::grid::testing;

std::vector<qlonglong> idsOf(const MemTable& table, const std::vector<int>& rows) {
  std::vector<qlonglong> ids;
  for (const int row : rows) ids.push_back(table.value(row, Id).toLongLong());
  return ids;
}

struct SortCase {
  const char* name;
  std::vector<SortKey> keys;
  std::vector<qlonglong> ids;
};

class SortRows : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortRows, OrdersByTheKeys) {
  const MemTable table = addressFixture();
  EXPECT_EQ(idsOf(table, sortRows(table, allRows(table), GetParam().keys)), GetParam().ids);
}

const SortCase kSortCases[] = {
    // German order: Ä with A, Mueller, Muller, Müller.
    {"TextInGermanOrder", {{Firma, Qt::AscendingOrder}}, {13, 15, 11, 12, 10, 14}},
    {"TextDescending", {{Firma, Qt::DescendingOrder}}, {14, 10, 12, 11, 15, 13}},
    // Ties keep the table order; the empty (null) date first.
    {"DateStableOnTies", {{Erstkontakt, Qt::AscendingOrder}}, {15, 11, 14, 13, 10, 12}},
    {"CurrencyDescendingNullLast", {{Umsatz, Qt::DescendingOrder}}, {14, 10, 11, 12, 13, 15}},
    {"TwoKeys", {{Ort, Qt::AscendingOrder}, {Umsatz, Qt::DescendingOrder}}, {15, 13, 14, 11, 10, 12}},
    {"NoKeys", {}, {10, 11, 12, 13, 14, 15}},
};
INSTANTIATE_TEST_SUITE_P(Table, SortRows, ::testing::ValuesIn(kSortCases), velmora::testing::caseName);

TEST(SortRows, SortsOnlyTheRowsGiven) {
  const MemTable table = addressFixture();
  EXPECT_EQ(idsOf(table, sortRows(table, {4, 0, 1}, {{Firma, Qt::AscendingOrder}})),
            (std::vector<qlonglong>{11, 10, 14}));
}

}  // namespace
}  // namespace velmora::grid
