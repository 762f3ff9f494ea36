#include "core/strconv/dot_dates.h"

#include "core/dates/convert_error.h"

#include <gtest/gtest.h>

namespace velmora::strconv {
namespace {

TEST(DotDates, ReadsDayMonthYear) {
  const std::pair<const char*, QDate> cases[] = {
      {"5.3.2004", QDate(2004, 3, 5)},     {"05.03.2004", QDate(2004, 3, 5)}, {"29.2.2004", QDate(2004, 2, 29)},
      {"31.12.9999", QDate(9999, 12, 31)}, {"+1.+1.2000", QDate(2000, 1, 1)},
  };
  for (const auto& [text, date] : cases) {
    EXPECT_EQ(DotTextToDate(QByteArray(text)), date) << text;
    EXPECT_EQ(DotTextToDate(QString::fromLatin1(text)), date) << text;
  }
}

TEST(DotDates, NonNumbersAndImpossibleDatesAreConversionErrors) {
  struct Case {
    const char* text;
    const char16_t* message;
  };
  const Case cases[] = {
      {"29.2.2003", u"Ungültiges Datum"},
      {"0.1.2004", u"Ungültiges Datum"},
      {"1.13.2004", u"Ungültiges Datum"},
      {"5.3", u"'' ist keine gültige Zahl"},  // no second dot: the month piece is missing
      {"a.3.2004", u"'a' ist keine gültige Zahl"},
      {"5..2004", u"'' ist keine gültige Zahl"},
      {"5.3.2004x", u"'2004x' ist keine gültige Zahl"},
      {"5.3. 2004", u"' 2004' ist keine gültige Zahl"},
      {"5.3.99999999999", u"'99999999999' ist keine gültige Zahl"},
      {"5.3.-", u"'-' ist keine gültige Zahl"},
      {"", u"'' ist keine gültige Zahl"},
  };
  for (const Case& c : cases) {
    for (int form = 0; form < 2; ++form) {
      try {
        form == 0 ? DotTextToDate(QByteArray(c.text)) : DotTextToDate(QString::fromLatin1(c.text));
        ADD_FAILURE() << c.text << " was read";
      } catch (const core::EConvertError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf16(c.message)) << c.text;
      }
    }
  }
}

TEST(DotDates, WritesWithoutLeadingZeros) {
  EXPECT_EQ(DateToDotText(QDate(2004, 3, 5)), QStringLiteral("5.3.2004"));
  EXPECT_EQ(DateToDotText(QDate(1999, 12, 31)), QStringLiteral("31.12.1999"));
  EXPECT_EQ(DotTextToDate(DateToDotText(QDate(2004, 2, 29))), QDate(2004, 2, 29));
  EXPECT_THROW(DateToDotText(QDate()), core::EConvertError);
}

}  // namespace
}  // namespace velmora::strconv
