#include "platform/grid/memtable/table_filter.h"

#include "address_fixture.h"
#include "platform/grid/memtable/table_sort.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

using namespace velmora::grid::testing;
using Op = FilterOperator;

struct FilterCase {
  const char* name;
  TableFilter filter;
  std::vector<qlonglong> ids;
};

FilterCondition when(int column, Op op, const char* value = "") {
  return FilterCondition{column, op, QString::fromUtf8(value)};
}

class FilterRows : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterRows, KeepsTheRowsThatMeetIt) {
  const MemTable table = addressFixture();
  std::vector<qlonglong> ids;
  for (const int row : filterRows(table, allRows(table), GetParam().filter))
    ids.push_back(table.value(row, Id).toLongLong());
  EXPECT_EQ(ids, GetParam().ids);
}

const FilterCase kFilterCases[] = {
    {"EqualIgnoresCase", {FilterJoin::And, {when(Ort, Op::Equal, "köln")}}, {10, 12}},
    {"Contains", {FilterJoin::And, {when(Firma, Op::Contains, "LLER")}}, {10, 11, 12}},
    {"BeginsWithKeepsUmlautsApart", {FilterJoin::And, {when(Firma, Op::BeginsWith, "mu")}}, {11, 12}},
    {"TextLessInGermanOrder", {FilterJoin::And, {when(Firma, Op::Less, "B")}}, {13}},
    {"CurrencyGreaterThanGermanText", {FilterJoin::And, {when(Umsatz, Op::Greater, "1.000,00")}}, {10, 14}},
    {"DateLessOrEqual", {FilterJoin::And, {when(Erstkontakt, Op::LessOrEqual, "15.01.2021")}}, {11, 14}},
    {"DateContainsItsDisplayText", {FilterJoin::And, {when(Erstkontakt, Op::Contains, ".07.")}}, {13}},
    {"Empty", {FilterJoin::And, {when(Ort, Op::Empty)}}, {15}},
    {"NotEmpty", {FilterJoin::And, {when(Umsatz, Op::NotEmpty)}}, {10, 11, 12, 13, 14}},
    {"NotEqualKeepsEmptyCells", {FilterJoin::And, {when(Ort, Op::NotEqual, "Köln")}}, {11, 13, 14, 15}},
    {"UnreadableValueMatchesNothing", {FilterJoin::And, {when(Umsatz, Op::Greater, "viel")}}, {}},
    {"BooleanEqual", {FilterJoin::And, {when(Aktiv, Op::Equal, "nein")}}, {11, 14}},
    {"AndJoin", {FilterJoin::And, {when(Ort, Op::Equal, "Berlin"), when(Umsatz, Op::Less, "1000")}}, {11}},
    {"OrJoin", {FilterJoin::Or, {when(Ort, Op::Equal, "Aachen"), when(Umsatz, Op::Greater, "3000")}}, {13, 14}},
    {"InactiveLetsAllThrough", {FilterJoin::And, {when(Ort, Op::Empty)}, false}, {10, 11, 12, 13, 14, 15}},
    {"UnknownColumnMatchesNothing", {FilterJoin::Or, {when(99, Op::NotEmpty)}}, {}},
};
INSTANTIATE_TEST_SUITE_P(Table, FilterRows, ::testing::ValuesIn(kFilterCases), velmora::testing::caseName);

TEST(FilterOperatorNames, RoundTripAndRefuseUnknownNames) {
  for (int i = 0; i <= static_cast<int>(Op::NotEmpty); ++i) {
    Op back = Op::Equal;
    ASSERT_TRUE(filterOperatorFromName(filterOperatorName(static_cast<Op>(i)), back));
    EXPECT_EQ(back, static_cast<Op>(i));
  }
  Op unchanged = Op::Less;
  EXPECT_FALSE(filterOperatorFromName(u"like", unchanged));
}

}  // namespace
}  // namespace velmora::grid
