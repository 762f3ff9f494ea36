#include "platform/datetime/delphi_datetime.h"

#include "platform/datetime/convert_error.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora::datetime {
namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

TEST(DelphiDateTime, KnownValuesConvertBothWays) {
  struct Case {
    double value;
    QDateTime dateTime;
  };
  const Case cases[] = {
      {0.0, at(1899, 12, 30)},      {1.25, at(1899, 12, 31, 6)},
      {-1.25, at(1899, 12, 29, 6)},  // before the epoch the fraction still runs forward
      {0.5, at(1899, 12, 30, 12)},  {2.0, at(1900, 1, 1)},
      {36526.0, at(2000, 1, 1)},    {38051.5, at(2004, 3, 5, 12)},
      {-693593.0, at(1, 1, 1)},     {2958465.0, at(9999, 12, 31)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(delphiToDateTime(c.value), c.dateTime) << c.value;
    EXPECT_DOUBLE_EQ(dateTimeToDelphi(c.dateTime), c.value) << c.value;
  }
  // Day 0 can be written with either sign; the time is the same.
  EXPECT_EQ(delphiToDateTime(-0.5), at(1899, 12, 30, 12));
}

TEST(DelphiDateTime, TimesRoundTripToTheMillisecond) {
  for (const QDateTime& dt : {at(2004, 2, 29, 23, 59, 59, 999), at(1899, 12, 29, 0, 0, 0, 1),
                              at(1, 1, 1, 12, 34, 56, 789), at(9999, 12, 31, 23, 59, 59, 999)}) {
    EXPECT_EQ(delphiToDateTime(dateTimeToDelphi(dt)), dt) << dt.toString().toStdString();
  }
}

TEST(DelphiDateTime, AFractionRoundingToMidnightCarriesToTheNextDay) {
  EXPECT_EQ(delphiToDateTime(1.9999999999), at(1900, 1, 1));
  EXPECT_EQ(delphiToDateTime(-1.9999999999), at(1899, 12, 28));
}

TEST(DelphiDateTime, OutOfRangeAndInvalidValuesAreInvalidDates) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 2958466.0,
                     -693594.0, 1e300}) {
    EXPECT_THROW(delphiToDateTime(bad), EConvertError) << bad;
  }
  EXPECT_THROW(dateTimeToDelphi(QDateTime()), EConvertError);
  EXPECT_THROW(dateTimeToDelphi(at(10000, 1, 1)), EConvertError);
}

TEST(DelphiDateTime, EncodeDateChecksTheCalendarAndTheRange) {
  EXPECT_EQ(encodeDate(2004, 2, 29), QDate(2004, 2, 29));
  for (auto [y, m, d] :
       {std::tuple{2003, 2, 29}, {2004, 13, 1}, {2004, 4, 31}, {0, 1, 1}, {10000, 1, 1}, {2004, 0, 1}}) {
    try {
      encodeDate(y, m, d);
      ADD_FAILURE() << y << "-" << m << "-" << d << " was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Ungültiges Datum"));
    }
  }
}

}  // namespace
}  // namespace velmora::datetime
