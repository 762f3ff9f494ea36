#include "core/dates/date_tools.h"

#include "core/dates/convert_error.h"
#include "core/dates/delphi_datetime.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora::core {
namespace {

QString text(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

TEST(DateTools, WeekOfDayUsesTheCommonYearOffsets) {
  struct Case {
    QDate date;
    int week;
  };
  const Case cases[] = {
      {QDate(2003, 1, 1), 0},    {QDate(2003, 1, 4), 1}, {QDate(2003, 1, 11), 2},
      {QDate(2003, 12, 31), 52}, {QDate(2004, 3, 1), 9},  // 59 + 1 = 60 days, also in a leap year
  };
  for (const Case& c : cases) EXPECT_EQ(GetWeekOfDay(c.date), c.week) << text(c.date).toStdString();
}

TEST(DateTools, FirstDayOfWeekIsTheSundayOnOrBefore) {
  struct Case {
    QDate date;
    QDate sunday;
  };
  const Case cases[] = {
      {QDate(2004, 1, 14), QDate(2004, 1, 11)},  // Wednesday
      {QDate(2004, 1, 11), QDate(2004, 1, 11)},  // Sunday itself
      {QDate(2004, 1, 17), QDate(2004, 1, 11)},  // Saturday
      {QDate(2004, 1, 1), QDate(2003, 12, 28)},  // across the year end
      {QDate(1, 1, 1), delphiEpoch()},           // a Monday: its Sunday lies before the first date
      {QDate(), delphiEpoch()},
  };
  for (const Case& c : cases) EXPECT_EQ(Date_FirstDayOfWeek(c.date), c.sunday) << text(c.date).toStdString();
}

TEST(DateTools, MonthNumbersUseTheTable) {
  struct Case {
    int month;
    int days;
    std::uint16_t wraps;
  };
  const Case cases[] = {{1, 31, 0},  {2, 28, 0},  {12, 31, 0}, {13, 31, 1}, {14, 28, 1},
                        {24, 31, 1}, {25, 31, 2}, {0, -1, 0},  {-3, -1, 0}};
  for (const Case& c : cases) {
    GlobalYear = 99;  // every call starts the count anew
    EXPECT_EQ(GetMonthDays(c.month), c.days) << c.month;
    EXPECT_EQ(GlobalYear, c.wraps) << c.month;
  }

  struct Neighbour {
    int month;
    int last;
    int next;
  };
  const Neighbour neighbours[] = {{1, 31, 28}, {3, 28, 30}, {12, 30, 31}, {0, -1, -1}, {13, -1, -1}};
  for (const Neighbour& n : neighbours) {
    EXPECT_EQ(GetDaysofLastMonth(n.month), n.last) << n.month;
    EXPECT_EQ(GetDaysofNextMonth(n.month), n.next) << n.month;
  }
}

TEST(DateTools, MoveDateWalksRealCalendarDays) {
  struct Case {
    QDate from;
    int days;
    QDate to;
  };
  const Case cases[] = {
      {QDate(2003, 3, 15), -60, QDate(2003, 1, 14)},
      {QDate(2004, 3, 15), -60, QDate(2004, 1, 15)},  // the leap day counts
      {QDate(2003, 1, 30), 30, QDate(2003, 3, 1)},
      {QDate(2004, 1, 30), 30, QDate(2004, 2, 29)},
      {QDate(2004, 2, 28), 1, QDate(2004, 2, 29)},
      {QDate(2004, 2, 29), 1, QDate(2004, 3, 1)},
      {QDate(2004, 3, 1), -1, QDate(2004, 2, 29)},
      {QDate(2003, 12, 31), 1, QDate(2004, 1, 1)},
      {QDate(2004, 1, 1), -1, QDate(2003, 12, 31)},
      {QDate(2000, 1, 1), 366, QDate(2001, 1, 1)},
      {QDate(2004, 5, 12), 0, QDate(2004, 5, 12)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveDate(c.from, c.days), c.to) << text(c.from).toStdString() << " + " << c.days;
  }
  EXPECT_THROW(MoveDate(QDate(9999, 12, 31), 1), EConvertError);
  EXPECT_THROW(MoveDate(QDate(1, 1, 1), -1), EConvertError);
}

TEST(DateTools, MoveDateByMonthKeepsTheDayAndWalksBothWays) {
  struct Case {
    QDate from;
    int months;
    QDate to;
  };
  const Case cases[] = {
      {QDate(2003, 11, 15), 3, QDate(2004, 2, 15)},   {QDate(2004, 2, 15), -3, QDate(2003, 11, 15)},
      {QDate(2004, 1, 15), -13, QDate(2002, 12, 15)}, {QDate(2004, 1, 15), -12, QDate(2003, 1, 15)},
      {QDate(2003, 12, 15), 25, QDate(2006, 1, 15)},  {QDate(2004, 1, 29), 1, QDate(2004, 2, 29)},
      {QDate(2004, 5, 31), 0, QDate(2004, 5, 31)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveDatebyMonth(c.from, c.months), c.to) << text(c.from).toStdString() << " + " << c.months;
  }
  EXPECT_THROW(MoveDatebyMonth(QDate(2003, 1, 31), 1), EConvertError);  // no 31 February
  EXPECT_THROW(MoveDatebyMonth(QDate(2003, 1, 29), 1), EConvertError);
  EXPECT_THROW(MoveDatebyMonth(QDate(1, 1, 15), -1), EConvertError);
}

TEST(DateTools, MoveDateByYearKeepsMonthAndDay) {
  EXPECT_EQ(MoveDateByYear(QDate(2004, 5, 12), -20), QDate(1984, 5, 12));
  EXPECT_EQ(MoveDateByYear(QDate(2004, 2, 29), 4), QDate(2008, 2, 29));
  EXPECT_THROW(MoveDateByYear(QDate(2004, 2, 29), 1), EConvertError);
  EXPECT_THROW(MoveDateByYear(QDate(9999, 1, 1), 1), EConvertError);
}

TEST(DateTools, DatesBetweenSpanTheWholeMonth) {
  struct Case {
    int month;
    int year;
    QDate first;
    QDate last;
  };
  const Case cases[] = {
      {2, 2004, QDate(2004, 2, 1), QDate(2004, 2, 29)}, {2, 2003, QDate(2003, 2, 1), QDate(2003, 2, 28)},
      {2, 1900, QDate(1900, 2, 1), QDate(1900, 2, 28)}, {12, 2003, QDate(2003, 12, 1), QDate(2003, 12, 31)},
      {4, 2004, QDate(2004, 4, 1), QDate(2004, 4, 30)},
  };
  for (const Case& c : cases) {
    GlobalYear = 7;
    QDate first, last;
    GetDatesBetween(c.month, c.year, first, last);
    EXPECT_EQ(first, c.first) << c.month << "/" << c.year;
    EXPECT_EQ(last, c.last) << c.month << "/" << c.year;
    EXPECT_EQ(GlobalYear, 0);
  }

  QDate first(2000, 1, 1), last(2000, 1, 1);
  EXPECT_THROW(GetDatesBetween(13, 2004, first, last), EConvertError);
  EXPECT_THROW(GetDatesBetween(0, 2004, first, last), EConvertError);
  EXPECT_EQ(first, QDate(2000, 1, 1)) << "a failed call leaves the outputs alone";
  EXPECT_EQ(last, QDate(2000, 1, 1));
}

TEST(DateTools, PartsOfADate) {
  const QDate d(2004, 3, 5);
  EXPECT_EQ(GetDayByDate(d), 5);
  EXPECT_EQ(GetMonthByDate(d), 3);
  EXPECT_EQ(GetYearByDate(d), 2004);
  EXPECT_EQ(DateToText(d), QStringLiteral("05.03.2004"));
}

TEST(DateTools, MoveTimeByMinWrapsAtMidnightBothWays) {
  struct Case {
    QTime from;
    int minutes;
    bool zeroSeconds;
    QTime to;
  };
  const Case cases[] = {
      {QTime(10, 50), 20, false, QTime(11, 10)},
      {QTime(23, 50), 20, false, QTime(0, 10)},
      {QTime(0, 10), -20, false, QTime(23, 50)},
      {QTime(10, 5), -70, false, QTime(8, 55)},
      {QTime(10, 50, 30), 20, false, QTime(11, 10, 30)},
      {QTime(10, 50, 30), 20, true, QTime(11, 10, 0)},
      {QTime(10, 50, 30, 500), 0, false, QTime(10, 50, 30)},  // milliseconds do not survive
      {QTime(8, 0), 3 * 1440 + 1, false, QTime(8, 1)},
      {QTime(8, 0), -1441, false, QTime(7, 59)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveTimeByMin(c.from, c.minutes, c.zeroSeconds), c.to)
        << c.from.toString().toStdString() << " + " << c.minutes;
  }
  EXPECT_THROW(MoveTimeByMin(QTime(), 1, false), EConvertError);
}

TEST(DateTools, CheckTimeNormalisesIn16Bits) {
  struct Case {
    std::uint16_t hour, minute, wantHour, wantMinute;
  };
  const Case cases[] = {
      {10, 75, 11, 15},  {23, 60, 0, 0}, {25, 0, 1, 0},
      {0, 125, 2, 5},    {9, 59, 9, 59}, {65535, 60, 0, 0},  // the hour wraps to 0 when the carry overflows it
      {65535, 0, 15, 0},                                     // 65535 = 2730 * 24 + 15
  };
  for (const Case& c : cases) {
    std::uint16_t hour = c.hour, minute = c.minute;
    EXPECT_TRUE(CheckTime(hour, minute));
    EXPECT_EQ(hour, c.wantHour) << c.hour << ":" << c.minute;
    EXPECT_EQ(minute, c.wantMinute) << c.hour << ":" << c.minute;
  }
}

TEST(DateTools, IsDateChecksTheShapeOnly) {
  struct Case {
    const char16_t* text;
    bool isDate;
  };
  const Case cases[] = {
      {u"12.05.2004", true},
      {u"12.05.04", true},
      {u"99.99.99", true},
      {u"12-05-2004", false},
      {u"1.5.2004", false},
      {u"12.05.200", false},
      {u"", false},
      {u"12.05.2004 ", false},
      {u"12.05,2004", false},
      {u"ab.cd.efgh", false},
      {u"\u0661\u0662.05.2004", false},  // other scripts' digits are no digits here
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsDate(QStringView(c.text)), c.isDate) << QString::fromUtf16(c.text).toStdString();
}

TEST(DateTools, DaysBetweenCountsRealDays) {
  struct Case {
    QDate first;
    QDate second;
    int days;
  };
  const Case cases[] = {
      {QDate(2004, 5, 3), QDate(2004, 5, 17), 14}, {QDate(2004, 5, 17), QDate(2004, 5, 3), 14},
      {QDate(2003, 1, 1), QDate(2003, 2, 1), 31},  {QDate(2004, 2, 1), QDate(2004, 3, 1), 29},
      {QDate(2003, 12, 31), QDate(2004, 1, 1), 1}, {QDate(2000, 1, 1), QDate(2001, 1, 1), 366},
      {QDate(2004, 5, 3), QDate(2004, 5, 3), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DaysBetween(c.first, c.second), c.days) << text(c.first).toStdString();
}

TEST(DateTools, YearsAndDayCounts) {
  EXPECT_EQ(GetYears(QDate(2003, 12, 31), QDate(2004, 1, 1)), 1);
  EXPECT_EQ(GetYears(QDate(2004, 1, 1), QDate(2003, 12, 31)), -1);

  struct Case {
    QDate date;
    int count;
  };
  const Case cases[] = {
      {QDate(2003, 1, 1), 366},       // 365 + day 1
      {QDate(2003, 2, 1), 365 + 32},  // January before it, not February itself
      {QDate(2004, 3, 1), 366 + 61},  // 31 + 29 + 1
      {QDate(2003, 12, 31), 365 + 365},
  };
  for (const Case& c : cases) EXPECT_EQ(GetDaysOfDate(c.date), c.count) << text(c.date).toStdString();
}

TEST(DateTools, HighAndLowDateKeepsTheRunningExtremes) {
  struct Step {
    bool reset;
    QDate date;
    QDate low;
    QDate high;
  };
  const Step steps[] = {
      {true, QDate(2004, 5, 10), QDate(2004, 5, 10), QDate(2004, 5, 10)},
      {false, QDate(2004, 1, 1), QDate(2004, 1, 1), QDate(2004, 5, 10)},
      {false, QDate(2004, 6, 1), QDate(2004, 1, 1), QDate(2004, 6, 1)},
      {false, QDate(2004, 3, 3), QDate(2004, 1, 1), QDate(2004, 6, 1)},
      {true, QDate(2010, 2, 2), QDate(2010, 2, 2), QDate(2010, 2, 2)},
  };
  for (const Step& s : steps) {
    QDate low, high;
    GetHighAndLowDate(s.reset, s.date, low, high);
    EXPECT_EQ(low, s.low) << text(s.date).toStdString();
    EXPECT_EQ(high, s.high) << text(s.date).toStdString();
  }
}

TEST(DateTools, AnInvalidDateIsTheInvalidDateError) {
  QDate out;
  const std::function<void()> calls[] = {
      [] { GetWeekOfDay(QDate()); },
      [] { MoveDate(QDate(), 1); },
      [] { MoveDatebyMonth(QDate(), 1); },
      [] { MoveDateByYear(QDate(), 1); },
      [] { GetDayByDate(QDate()); },
      [] { GetMonthByDate(QDate()); },
      [] { GetYearByDate(QDate()); },
      [] { DaysBetween(QDate(), QDate(2004, 1, 1)); },
      [] { GetYears(QDate(2004, 1, 1), QDate()); },
      [] { GetDaysOfDate(QDate(10000, 1, 1)); },
      [&out] { GetHighAndLowDate(true, QDate(), out, out); },
      [] { DateToText(QDate()); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    try {
      calls[i]();
      ADD_FAILURE() << "call " << i << " accepted an invalid date";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Ungültiges Datum")) << "call " << i;
    }
  }
}

}  // namespace
}  // namespace velmora::core
