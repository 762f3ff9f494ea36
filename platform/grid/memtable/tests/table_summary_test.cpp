#include "platform/grid/memtable/table_summary.h"

#include "address_fixture.h"
#include "platform/grid/memtable/table_grouping.h"
#include "platform/grid/memtable/table_view.h"
#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

using namespace velmora::grid::testing;

struct SummaryCase {
  const char* name;
  SummarySpec summary;
  QVariant value;
  const char* text;
};

class Summaries : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(Summaries, ComputeAndShowTheirValue) {
  const MemTable table = addressFixture();
  const SummaryCase& c = GetParam();
  const QVariant value = summarize(table, allRows(table), c.summary);
  if (value.typeId() == QMetaType::Double)
    EXPECT_DOUBLE_EQ(value.toDouble(), c.value.toDouble());
  else
    EXPECT_EQ(value, c.value);
  EXPECT_EQ(summaryText(table, c.summary, value), QString::fromUtf8(c.text));
}

const SummaryCase kSummaryCases[] = {
    {"CountCountsRows", {Umsatz, SummaryKind::Count}, QVariant::fromValue<qlonglong>(6), "6,00"},
    {"SumIsExact", {Umsatz, SummaryKind::Sum}, 5600.49, "SUM=5.600,49"},
    {"AverageSkipsEmptyCells", {Umsatz, SummaryKind::Average}, 1120.098, "AVG=1.120,10"},
    {"MinOfCurrency", {Umsatz, SummaryKind::Min}, -50.0, "MIN=-50,00"},
    {"MaxOfDate", {Erstkontakt, SummaryKind::Max}, QDate(2024, 2, 29), "MAX=29.02.2024"},
    {"MinOfTextInGermanOrder", {Firma, SummaryKind::Min}, QStringLiteral("Ärztehaus Nord"), "MIN=Ärztehaus Nord"},
    {"SumOfTextIsNothing", {Firma, SummaryKind::Sum}, QVariant(), ""},
};
INSTANTIATE_TEST_SUITE_P(Table, Summaries, ::testing::ValuesIn(kSummaryCases), velmora::testing::caseName);

TEST(GroupRows, NestsGroupsInValueOrderWithTheirSums) {
  const MemTable table = addressFixture();
  const auto groups = groupRows(table, allRows(table), {Ort, Aktiv}, {{Umsatz, SummaryKind::Sum}});
  ASSERT_EQ(groups.size(), 4u);
  const struct {
    const char* text;
    std::vector<int> rows;
    QVariant sum;
    std::vector<const char*> children;
  } expected[] = {
      {"", {5}, QVariant(), {""}},
      {"Aachen", {3}, -50.0, {"Ja"}},
      {"Berlin", {1, 4}, 4300.0, {"Nein"}},
      {"Köln", {0, 2}, 1350.49, {"Ja"}},
  };
  for (std::size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(groups[i].valueText, QString::fromUtf8(expected[i].text));
    EXPECT_EQ(groups[i].rows, expected[i].rows);
    ASSERT_EQ(groups[i].summaries.size(), 1u);
    EXPECT_NEAR(groups[i].summaries[0].toDouble(), expected[i].sum.toDouble(), 1e-9);
    EXPECT_EQ(groups[i].summaries[0].isValid(), expected[i].sum.isValid());
    ASSERT_EQ(groups[i].children.size(), expected[i].children.size());
    EXPECT_EQ(groups[i].children[0].valueText, QString::fromUtf8(expected[i].children[0]));
    EXPECT_EQ(groups[i].children[0].level, 1);
  }
}

TEST(ComputeViewRows, FiltersSortsGroupsAndSums) {
  const MemTable table = addressFixture();
  TableViewDefinition view = defaultViewOf(table);
  view.filter = {FilterJoin::And, {{Umsatz, FilterOperator::NotEmpty, {}}}};
  view.sort = {{Umsatz, Qt::DescendingOrder}};
  view.groupColumns = {Ort};
  view.footerSummaries = {{Umsatz, SummaryKind::Sum}, {Id, SummaryKind::Count}};
  const TableViewRows rows = computeViewRows(table, view);
  // Groups Aachen, Berlin, Köln; inside each the sort by turnover holds.
  EXPECT_EQ(rows.rows, (std::vector<int>{3, 4, 1, 0, 2}));
  EXPECT_EQ(rows.groups.size(), 3u);
  ASSERT_EQ(rows.footer.size(), 2u);
  EXPECT_DOUBLE_EQ(rows.footer[0].toDouble(), 5600.49);
  EXPECT_EQ(rows.footer[1].toLongLong(), 5);
}

}  // namespace
}  // namespace velmora::grid
