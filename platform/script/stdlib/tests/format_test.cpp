// Format, FormatFloat and FormatDateTime with a German system's settings.
#include "platform/script/script_error.h"
#include "platform/script/stdlib/delphi_format.h"

#include <gtest/gtest.h>

namespace velmora::script::stdlib {
namespace {

TEST(Format, SpecifiersWidthsPrecisionsAndIndexes) {
  struct Case {
    const char* format;
    std::vector<Value> args;
    const char* expected;
  };
  const Case cases[] = {
      {"%d Stück", {Value(12)}, "12 Stück"},
      {"[%5d|%-5d|%.3d]", {Value(42), Value(42), Value(7)}, "[   42|42   |007]"},
      {"%s und %s", {Value("Anna"), Value(3)}, "Anna und 3"},
      {"%.2f", {Value(3.14159)}, "3,14"},
      {"%f", {Value(2)}, "2,00"},
      {"%n", {Value(1234567.891)}, "1.234.567,89"},
      {"%m", {Value(1234.5)}, "1.234,50 €"},
      {"%x %.4x", {Value(255), Value(255)}, "FF 00FF"},
      {"%e", {Value(1234.5)}, "1,23450000000000E+003"},
      {"%g", {Value(0.5)}, "0,5"},
      {"%1:s-%0:s-%s", {Value("a"), Value("b")}, "b-a-b"},
      {"%*d|%.*f", {Value(4), Value(7), Value(1), Value(2.25)}, "   7|2,3"},
      {"100%% %.3s", {Value("abcdef")}, "100% abc"},
      {"%.1f", {Value(-0.04)}, "0,0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatText(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Format, ArgumentsThatDoNotFitAreConversionErrors) {
  const std::pair<const char*, std::vector<Value>> cases[] = {
      {"%d", {Value(1.5)}},    {"%d", {Value("12")}}, {"%f", {Value("x")}},
      {"%s %s", {Value("a")}}, {"%q", {Value(1)}},    {"%", {Value(1)}},
  };
  for (const auto& [format, args] : cases) {
    try {
      formatText(QString::fromLatin1(format), args);
      ADD_FAILURE() << format << " did not fail";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.className(), QStringLiteral("EConvertError")) << format;
    }
  }
}

TEST(FormatFloat, PlaceholdersSeparatorsSectionsAndLiterals) {
  struct Case {
    const char* format;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"0.00", 3.14159, "3,14"},
      {"#,##0.00", 1234567.5, "1.234.567,50"},
      {"#.##", 0.5, ",5"},
      {"0.##", 2.5, "2,5"},
      {"0.##", 2, "2"},
      {"000", 7, "007"},
      {"#,##0.00 €", -1234.5, "-1.234,50 €"},
      {"0.00;(0.00)", -2.5, "(2,50)"},
      {"0.00;-0.00;'null'", 0, "null"},
      {"0.00E+00", 12345, "1,23E+04"},
      {"'Summe: '0", 12, "Summe: 12"},
      {"", 1.5, "1,5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected)) << c.format;
}

TEST(FormatDateTime, GermanNamesAndTheMinuteRule) {
  // 05.03.2024 (a Tuesday) 14:07:09.045
  const double value = 45356.0 + (14 * 3600 + 7 * 60 + 9.045) / 86400.0;
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"dd.mm.yyyy", "05.03.2024"},
      {"d.m.yy", "5.3.24"},
      {"dddd, d. mmmm yyyy", "Dienstag, 5. März 2024"},
      {"ddd mmm", "Di Mrz"},
      {"hh:mm:ss", "14:07:09"},
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"h:nn am/pm", "2:07 pm"},
      {"yyyy/mm/dd", "2024.03.05"},
      {"'Datum:' dd\"!\"", "Datum: 05!"},
      {"c", "05.03.2024 14:07:09"},
      {"ddddd t", "05.03.2024 14:07"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), value), QString::fromUtf8(c.expected)) << c.format;
  EXPECT_EQ(formatDateTime(QStringLiteral("c"), 45356.0), QStringLiteral("05.03.2024"));
}

}  // namespace
}  // namespace velmora::script::stdlib
