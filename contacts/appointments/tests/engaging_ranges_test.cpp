/*
 * Checks the day ranges, WHERE texts, date formats and reminder captions of the appointment code
 * against fixed expectations. The range, format and caption checks are table driven: a struct
 * holds one case, an array lists the cases, and INSTANTIATE_TEST_SUITE_P runs the same test body
 * for each. Where the result depends on the current day, the test hands TEngagingManaging its own
 * "today" through setToday, so that the outcome is the same whenever the tests run.
 */
#include "contacts/appointments/display_date.h"
#include "contacts/appointments/engaging_managing.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

struct RangeCase {
  const char* name;
  QDate today;
  // The view method under test, as a member pointer, so that one test body serves all views.
  EngagingRange (TEngagingManaging::*view)();
  TEView expectedView;
  EngagingRange expected;
  // Month and year are set in every run, but only the month and year rows give their own; the day
  // and week rows must come out right whatever stands here.
  int month = 1;
  int year = 2002;
};

class ViewRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ViewRange, CoversItsDays) {
  const RangeCase& c = GetParam();
  TEngagingManaging manager;
  manager.setToday([&c] { return c.today; });
  manager.setMonth(c.month);
  manager.setYear(c.year);
  // Starts from a view that no row of the table expects, so that the last check passes only if the
  // called method itself selects its view.
  manager.setSelectedView(TEView::evRange);
  const EngagingRange range = (manager.*c.view)();
  EXPECT_EQ(range.from, c.expected.from);
  EXPECT_EQ(range.to, c.expected.to);
  EXPECT_EQ(manager.SelectedView(), c.expectedView);
}

using M = TEngagingManaging;
// Both ends of a range belong to it, so a single day has equal ends. Weeks run from Monday to
// Sunday: Sunday 2026-12-27 still belongs to the week begun on the 21st, and Thursday 2026-12-31
// to the one from 2026-12-28 to 2027-01-03. The month and year rows keep today at 2026-05-05 to
// show that the set month and year decide, not the clock. 1900 divides by 100 but not by 400, so
// its February ends on the 28th.
const RangeCase kRanges[] = {
    {"TodayIsOneDay", d(2026, 12, 31), &M::GetTodayRange, TEView::evToday, {d(2026, 12, 31), d(2026, 12, 31)}},
    {"TomorrowAfterAMonthEnd",
     d(2026, 1, 31),
     &M::GetTomorrowRange,
     TEView::evTomorrow,
     {d(2026, 2, 1), d(2026, 2, 1)}},
    {"TomorrowAfterAYearEnd",
     d(2026, 12, 31),
     &M::GetTomorrowRange,
     TEView::evTomorrow,
     {d(2027, 1, 1), d(2027, 1, 1)}},
    {"TodayAndTomorrowOverLeapDay",
     d(2028, 2, 28),
     &M::GetTodayTomorrowRange,
     TEView::evTomorToday,
     {d(2028, 2, 28), d(2028, 2, 29)}},
    {"WeekOfAMonday", d(2026, 12, 21), &M::GetWeekRange, TEView::evWeek, {d(2026, 12, 21), d(2026, 12, 27)}},
    {"WeekOfAWednesday", d(2026, 12, 23), &M::GetWeekRange, TEView::evWeek, {d(2026, 12, 21), d(2026, 12, 27)}},
    {"WeekOfASaturday", d(2026, 12, 26), &M::GetWeekRange, TEView::evWeek, {d(2026, 12, 21), d(2026, 12, 27)}},
    {"WeekOfASundayIsTheWeekItEnds",
     d(2026, 12, 27),
     &M::GetWeekRange,
     TEView::evWeek,
     {d(2026, 12, 21), d(2026, 12, 27)}},
    {"WeekOverAYearEnd", d(2026, 12, 31), &M::GetWeekRange, TEView::evWeek, {d(2026, 12, 28), d(2027, 1, 3)}},
    {"SundayOfAWeekStartedLastYear", d(2027, 1, 3), &M::GetWeekRange, TEView::evWeek, {d(2026, 12, 28), d(2027, 1, 3)}},
    {"FebruaryOfALeapYear",
     d(2026, 5, 5),
     &M::GetMonthRange,
     TEView::evMonth,
     {d(2024, 2, 1), d(2024, 2, 29)},
     2,
     2024},
    {"FebruaryOfACommonYear",
     d(2026, 5, 5),
     &M::GetMonthRange,
     TEView::evMonth,
     {d(2026, 2, 1), d(2026, 2, 28)},
     2,
     2026},
    {"FebruaryOf1900IsNoLeapMonth",
     d(2026, 5, 5),
     &M::GetMonthRange,
     TEView::evMonth,
     {d(1900, 2, 1), d(1900, 2, 28)},
     2,
     1900},
    {"DecemberEndsTheYear",
     d(2026, 5, 5),
     &M::GetMonthRange,
     TEView::evMonth,
     {d(2031, 12, 1), d(2031, 12, 31)},
     12,
     2031},
    {"AprilHas30Days", d(2026, 5, 5), &M::GetMonthRange, TEView::evMonth, {d(2026, 4, 1), d(2026, 4, 30)}, 4, 2026},
    {"YearBeyondTheOldFixedList",
     d(2026, 5, 5),
     &M::GetYearRange,
     TEView::evYear,
     {d(2040, 1, 1), d(2040, 12, 31)},
     1,
     2040},
};
INSTANTIATE_TEST_SUITE_P(Table, ViewRange, ::testing::ValuesIn(kRanges), velmora::testing::caseName);

// A plain TEST without parameters; it checks that SetRange also switches the view to evRange.
TEST(ViewRange, SetRangeKeepsBothEndsForTheRefresh) {
  TEngagingManaging manager;
  manager.SetRange(d(2026, 3, 1), d(2026, 3, 9));
  EXPECT_EQ(manager.SelectedView(), TEView::evRange);
  EXPECT_EQ(manager.Range1(), d(2026, 3, 1));
  EXPECT_EQ(manager.Range2(), d(2026, 3, 9));
}

// Two statements are built with one manager: the user set once holds for both, and LastWhere gives
// the text of the latest build alone.
TEST(EngagingStatement, TheConditionForThePrintNamesTheRangeAndTheUser) {
  TEngagingManaging manager;
  manager.setUser(7);
  manager.BuildRangeSQL({d(2026, 3, 1), d(2026, 3, 31)});
  EXPECT_EQ(manager.LastWhere(), QStringLiteral("WHERE T.Adress_Idv = A.Adress_Id And T.Datum BETWEEN '2026-03-01' "
                                                "AND '2026-03-31' AND T.Inhaber=7"));
  // Overdue means strictly before today: with today at 2026-12-27, an appointment of that day is
  // not yet in the list.
  manager.setToday([] { return d(2026, 12, 27); });
  manager.BuildOverdueSQL();
  EXPECT_EQ(manager.LastWhere(),
            QStringLiteral("WHERE T.Adress_Idv = A.Adress_Id And T.Datum < '2026-12-27' AND T.Inhaber=7"));
}

struct DateFormatCase {
  const char* name;
  const char* format;
  QDate date;
  const char* expected;
};

class SystemDateFormat : public ::testing::TestWithParam<DateFormatCase> {};

TEST_P(SystemDateFormat, WritesGermanNames) {
  const DateFormatCase& c = GetParam();
  EXPECT_EQ(formatSystemDate(c.date, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
}

// The count of letters picks the form: d gives 4, dd gives 04, mmm the short and mmmm the full
// month name. March is "Mrz" when short but "März" in full. Text in single quotes is copied
// without the quotes, so 'mm' stays mm.
const DateFormatCase kFormats[] = {
    {"ListDefault", "ddd, d. mmm yy", d(2026, 12, 27), "So, 27. Dez 26"},
    {"MarchShortName", "ddd, d. mmm yy", d(2026, 3, 2), "Mo, 2. Mrz 26"},
    {"Padded", "dd.mm.yyyy", d(2007, 1, 5), "05.01.2007"},
    {"LongNames", "dddd, d. mmmm yyyy", d(2026, 3, 4), "Mittwoch, 4. März 2026"},
    {"QuotedTextStaysAsItIs", "'Tag' d 'mm'", d(2026, 3, 4), "Tag 4 mm"},
    {"UpperCaseLettersCountToo", "DD.MM.YY", d(2026, 3, 4), "04.03.26"},
};
INSTANTIATE_TEST_SUITE_P(Table, SystemDateFormat, ::testing::ValuesIn(kFormats), velmora::testing::caseName);

struct CaptionCase {
  const char* name;
  QDate date;
  // 0 puts the time into the caption and 1 leaves it out, as the rows of the table show.
  int useTime;
  const char* expected;
};

class ReminderCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ReminderCaption, NamesDayTimeSubjectAndCreator) {
  const CaptionCase& c = GetParam();
  TEngagingManaging manager;
  // Fixes the day that is written as "Heute"; the rows dated a day before and after get the
  // written date instead.
  manager.setToday([] { return d(2026, 12, 27); });
  TEngaging row;
  row.Datum = c.date;
  row.Uhrzeit = QTime(9, 5);
  row.UseTime = c.useTime;
  row.Betreff = QStringLiteral("Angebot");
  EXPECT_EQ(manager.reminderCaption(row, QStringLiteral("Berger Bert")), QString::fromUtf8(c.expected));
}

const CaptionCase kCaptions[] = {
    {"TodayWithTime", d(2026, 12, 27), 0, "Heute um 09:05:00 - Angebot von Berger Bert"},
    {"TodayWithoutTime", d(2026, 12, 27), 1, "Heute - Angebot von Berger Bert"},
    {"OtherDayWithTime", d(2026, 12, 28), 0, "Mo, 28. Dez 26 um 09:05:00 - Angebot von Berger Bert"},
    {"OtherDayWithoutTime", d(2026, 12, 26), 1, "Sa, 26. Dez 26 - Angebot von Berger Bert"},
};
INSTANTIATE_TEST_SUITE_P(Table, ReminderCaption, ::testing::ValuesIn(kCaptions), velmora::testing::caseName);

}  // namespace
}  // namespace velmora::contacts
