#include "dupscan/core/address_text.h"

#include <gtest/gtest.h>

namespace velmora::dupscan {
namespace {

TEST(ExtractHouseNumber, TakesTheNumberAtTheEnd) {
  struct Case {
    const char* street;
    const char* number;
  };
  for (const Case& c : {Case{"Hauptstr. 12a", "12a"}, Case{"Weg 5-7", "5-7"}, Case{"Hauptstr. 12 ", "12 "},
                        Case{"Stra\xDF"
                             "e 12 b",
                             ""},
                        Case{"", ""}, Case{"Am Markt", ""}, Case{"12", "12"}, Case{"Weg a1", "1"},
                        Case{"\xC4u\xDF"
                             "ere Str. 4",
                             "4"}})
    EXPECT_EQ(ExtractHouseNumber(c.street), QByteArray(c.number)) << c.street;
}

TEST(FirstDigitRun, TakesTheFirstRun) {
  EXPECT_EQ(FirstDigitRun("12a"), "12");
  EXPECT_EQ(FirstDigitRun("5-7"), "5");
  EXPECT_EQ(FirstDigitRun("a17b3"), "17");
  EXPECT_EQ(FirstDigitRun("abc"), "");
}

TEST(FindWholeNumber, FindsNumbersNotGluedToDigits) {
  struct Case {
    const char* number;
    const char* text;
    int position;
  };
  for (const Case& c : {Case{"12", "12", 1}, Case{"12", "12a", 1}, Case{"1", "12", 0}, Case{"7", "5-7", 3},
                        Case{"5", "5-7", 1}, Case{"2", "12", 0}, Case{"3", "13-3", 4}, Case{"3", "a3b", 2},
                        Case{"3", "133b", 0}, Case{"12", "1", 0}, Case{"4", "14-4a", 4}})
    EXPECT_EQ(FindWholeNumber(c.number, c.text), c.position) << c.number << " in " << c.text;
}

TEST(UpperCaseGerman, RaisesOnlyAsciiLettersAndUmlauts) {
  EXPECT_EQ(UpperCaseGerman("hauptstra\xDF"
                            "e \xE4\xF6\xFC \xE9"),
            QByteArray("HAUPTSTRA\xDF"
                       "E \xC4\xD6\xDC \xE9"));
}

TEST(HasGermanSpecial, KnowsTheSevenBytes) {
  for (unsigned char c : {0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC})
    EXPECT_TRUE(HasGermanSpecial(QByteArray(1, char(c)))) << int(c);
  EXPECT_FALSE(HasGermanSpecial("Hauptstra\xE9"));
  EXPECT_FALSE(HasGermanSpecial(""));
}

TEST(SplitRight, SplitsTheTail) {
  struct Case {
    const char* s;
    int n;
    const char* right;
    const char* rest;
  };
  for (const Case& c : {Case{"abcdef", 2, "ef", "abcd"}, Case{"ab", 5, "ab", ""}, Case{"abc", 0, "", "abc"},
                        Case{"abc", 3, "abc", ""}}) {
    QByteArray s = c.s;
    EXPECT_EQ(SplitRight(s, c.n), QByteArray(c.right)) << c.s << "," << c.n;
    EXPECT_EQ(s, QByteArray(c.rest));
  }
}

TEST(TrimText, DropsBlanksAndControlsAtBothEnds) {
  EXPECT_EQ(TrimText(" \t Weg 1 \r\n"), "Weg 1");
  EXPECT_EQ(TrimText("   "), "");
}

}  // namespace
}  // namespace velmora::dupscan
