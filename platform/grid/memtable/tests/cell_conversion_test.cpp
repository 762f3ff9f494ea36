/*
 * Tests the conversions between cell text and stored values: decimals kept as scaled integers,
 * dates and date-times, and the German text made from numbers. The decimal cases run under two
 * default locales, since the result must not depend on that setting.
 */
#include "platform/grid/memtable/cell_conversion.h"

#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

struct DecimalCase {
  const char* name;
  const char* text;
  int scale;
  // The value times 10 to the power of scale, or nullopt for text that must be refused.
  std::optional<std::int64_t> expected;
};

class DecimalText : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, ReadsTheSameUnderAnyLocale) {
  const DecimalCase& c = GetParam();
  for (const QLocale& locale : {QLocale(QLocale::German), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    QLocale::setDefault(locale);
    EXPECT_EQ(parseScaledDecimal(QString::fromUtf8(c.text), c.scale), c.expected) << locale.name().toStdString();
  }
  // The default locale is global to the process, so it is set back for later tests. A failed
  // EXPECT does not leave the test and so does not skip this.
  QLocale::setDefault(QLocale::c());
}

// "-0,125" at scale 2 is -12.5 hundredths and rounds to -13. The number in TooLarge does not fit
// in a signed 64-bit integer even before scaling.
const DecimalCase kDecimalCases[] = {
    {"GermanGrouped", "1.234,50", 2, 123450},
    {"EnglishGrouped", "1,234.50", 2, 123450},
    {"CommaPoint", "12,5", 2, 1250},
    {"DotPoint", "1234.5", 4, 12345000},
    {"SeveralDotsGroup", "1.234.567", 0, 1234567},
    {"NegativeWithBlanks", " -3,25 ", 2, -325},
    {"RoundsHalfAwayFromZero", "-0,125", 2, -13},
    {"DropsDigitsBeyondScale", "2,0049", 2, 200},
    {"Integer", "42", 0, 42},
    {"Letters", "12a", 2, std::nullopt},
    {"SignAlone", "-", 2, std::nullopt},
    {"Empty", "", 2, std::nullopt},
    {"TooLarge", "99999999999999999999", 2, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Table, DecimalText, ::testing::ValuesIn(kDecimalCases), velmora::testing::caseName);

// The arguments are the stored integer, its scale, the decimals to show and whether to group
// thousands. -4 at scale 4 is -0.0004, which rounds to zero and must lose its minus sign.
TEST(GermanDecimalText, RoundsOnceAndGroupsThousands) {
  EXPECT_EQ(germanDecimalText(12345000, 4, 2, true), QStringLiteral("1.234,50"));
  EXPECT_EQ(germanDecimalText(12345, 4, 2, false), QStringLiteral("1,23"));  // 1,2345 → 1,23, not 1,24
  EXPECT_EQ(germanDecimalText(-1234567, 0, 2, true), QStringLiteral("-1.234.567,00"));
  EXPECT_EQ(germanDecimalText(-4, 4, 2, true), QStringLiteral("0,00"));
  EXPECT_EQ(germanDecimalText(5, 0, 0, true), QStringLiteral("5"));
}

// 30 February and hour 25 must be refused, not carried over into the next month or day. The
// fraction .5 is half a second, 500 ms.
TEST(DateText, ReadsGermanAndIsoForms) {
  EXPECT_EQ(parseDateText(u"1.2.2024"), QDate(2024, 2, 1));
  EXPECT_EQ(parseDateText(u"2024-02-29"), QDate(2024, 2, 29));
  EXPECT_FALSE(parseDateText(u"30.02.2024").isValid());
  EXPECT_FALSE(parseDateText(u"2024/02/01").isValid());
  EXPECT_EQ(parseDateTimeText(u"31.01.2024 13:45"), QDateTime(QDate(2024, 1, 31), QTime(13, 45)));
  EXPECT_EQ(parseDateTimeText(u"2024-01-31T13:45:10.5"), QDateTime(QDate(2024, 1, 31), QTime(13, 45, 10, 500)));
  EXPECT_FALSE(parseDateTimeText(u"31.01.2024 25:00").isValid());
}

// A round trip with dates on both sides of 1970, one of them with milliseconds.
TEST(StoredDateTime, KeepsWallClockTimeAcrossTheEpochs) {
  for (const QDateTime& dt :
       {QDateTime(QDate(1, 1, 1), QTime(0, 0)), QDateTime(QDate(1899, 12, 30), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2026, 12, 27), QTime(14, 5))})
    EXPECT_EQ(storedToDateTime(dateTimeToStored(dt)), dt) << dt.toString().toStdString();
}

}  // namespace
}  // namespace velmora::grid
