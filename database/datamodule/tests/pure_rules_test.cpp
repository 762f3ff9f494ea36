#include "database/datamodule/anniversary.h"
#include "database/datamodule/count_select.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::database {
namespace {

struct AnniversaryCase {
  const char* name;
  bool nextYear;
  QDate date, today, expected;
};

class Anniversary : public ::testing::TestWithParam<AnniversaryCase> {};

TEST_P(Anniversary, FallsOnTheBirthdaysDayOrOnTheLastDayOfFebruary) {
  const AnniversaryCase& c = GetParam();
  EXPECT_EQ(nextAnniversary(c.nextYear, c.date, c.today), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Anniversary,
    ::testing::Values(
        AnniversaryCase{"OnTheDayGivesNextYear", false, {1970, 5, 12}, {2024, 5, 12}, {2025, 5, 12}},
        AnniversaryCase{"DayBeforeGivesThisYear", false, {1970, 5, 12}, {2024, 5, 11}, {2024, 5, 12}},
        AnniversaryCase{"AfterTheDayGivesNextYear", false, {1970, 5, 12}, {2024, 12, 1}, {2025, 5, 12}},
        AnniversaryCase{"NextYearIgnoresToday", true, {1970, 5, 12}, {2024, 1, 1}, {1971, 5, 12}},
        AnniversaryCase{"LeapDayInLeapYear", false, {1988, 2, 29}, {2024, 1, 10}, {2024, 2, 29}},
        AnniversaryCase{"LeapDayInCommonYearIs28February", false, {1988, 2, 29}, {2025, 1, 10}, {2025, 2, 28}},
        AnniversaryCase{
            "LeapDayOn28FebruaryOfCommonYearGivesNextYear", false, {1988, 2, 29}, {2025, 2, 28}, {2026, 2, 28}},
        AnniversaryCase{
            "LeapDayAfter28FebruaryOfYearBeforeLeapYear", false, {1988, 2, 29}, {2027, 3, 1}, {2028, 2, 29}},
        AnniversaryCase{"LeapDayNextYear", true, {1988, 2, 29}, {2000, 1, 1}, {1989, 2, 28}}),
    velmora::testing::caseName);

TEST(CountingSelect, WrapsTheFirstStarOnlyAndRefusesATextWithoutOne) {
  EXPECT_EQ(countingSelect(QStringLiteral("select * from AP")),
            QStringLiteral("select  COUNT(*) REFMX3000KVR from AP"));
  EXPECT_EQ(countingSelect(QStringLiteral("select * from AP where X = 2*3")),
            QStringLiteral("select  COUNT(*) REFMX3000KVR from AP where X = 2*3"));
  EXPECT_TRUE(countingSelect(QStringLiteral("select ADRESS_ID from AP")).isEmpty());
}

}  // namespace
}  // namespace velmora::database
