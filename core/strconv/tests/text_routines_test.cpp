#include "core/strconv/email_phone.h"
#include "core/strconv/text_checks.h"
#include "core/strconv/text_edits.h"
#include "core/strconv/word_routines.h"

#include <gtest/gtest.h>

namespace velmora::strconv {
namespace {

using Bytes = QByteArray;

TEST(WordRoutines, HowManyBlanksCountsBlanksOnly) {
  const std::pair<const char*, int> cases[] = {{"", 0}, {"a b", 1}, {"a  b", 2}, {"a\tb", 0}, {"  ", 2}};
  for (const auto& [text, blanks] : cases) EXPECT_EQ(howmanyblanks(text), blanks) << text;
}

TEST(WordRoutines, ReadTillBlankCutsWordsByBlankCounts) {
  struct Case {
    const char* text;
    int from;
    int to;
    const char* result;
  };
  const Case cases[] = {
      {"eins zwei drei", 1, 2, "zwei "},  // the blank that ends the word is kept
      {"eins zwei drei", 0, 1, "eins "},
      {"eins zwei drei", 2, 3, "drei"},
      {"eins zwei drei", 1, 99, "zwei drei"},
      {"eins zwei drei", 0, 99, "eins zwei drei"},
      {"eins zwei drei", 0, 0, "e"},      // stops after the first character
      {" eins", 0, 0, " eins"},           // ... unless that is a blank
      {"eins  zwei", 1, 2, " "},          // two blanks in a row: an empty word
      {"eins\tzwei drei", 1, 2, "drei"},  // a tab is no blank
      {"", 0, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readtillblank(c.text, c.from, c.to), Bytes(c.result)) << c.text << " " << c.from << "-" << c.to;
  }
}

TEST(WordRoutines, SplitStringAtBlanksAndCommas) {
  struct Case {
    const char* text;
    QList<Bytes> lines;
  };
  const Case cases[] = {
      {"a,,b", {"a", "", "b"}},
      {"a, b", {"a", "", "b"}},
      {"a b ", {"a", "b"}},  // a trailing separator adds no empty
                             // line
      {",a", {"", "a"}},
      {"abc", {"abc"}},
      {"a\tb", {"a\tb"}},
      {"", {""}},
      {" ", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitString(c.text), c.lines) << '"' << c.text << '"';
}

TEST(WordRoutines, TrimBlanksLeavesTabs) {
  const std::pair<const char*, const char*> cases[] = {
      {"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {" \tx\t ", "\tx\t"}, {"x", "x"}};
  for (const auto& [text, trimmed] : cases) {
    EXPECT_EQ(TrimBlanks(Bytes(text)), Bytes(trimmed)) << text;
    EXPECT_EQ(TrimBlanks(QString::fromLatin1(text)), QString::fromLatin1(trimmed)) << text;
  }
  EXPECT_EQ(TrimBlanks(QStringLiteral(" Łódź ")), QStringLiteral("Łódź"));
}

TEST(TextChecks, NumberTests) {
  struct Case {
    const char* text;
    bool number, tolerant, relNumber;
  };
  const Case cases[] = {
      {"", false, false, false},     {"123", true, true, true},    {"-5", false, false, false},
      {"1 2", false, true, false},   {" ", false, true, false},    {"1,2.3.,", false, false, true},
      {",.", false, false, true},    {"12a", false, false, false}, {"\xB2", false, false, false},  // ²
      {"1,5 ", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(IsNumberTolerant(c.text), c.tolerant) << '"' << c.text << '"';
    EXPECT_EQ(IsRelNumber(c.text), c.relNumber) << '"' << c.text << '"';
  }
}

TEST(TextChecks, PathsEndInEitherSeparator) {
  const std::pair<const char*, bool> cases[] = {{"", false},     {"C:\\Temp\\", true}, {"/tmp/", true},
                                                {"/tmp", false}, {"\\", true},         {"C:\\Temp", false}};
  for (const auto& [text, isPath] : cases) EXPECT_EQ(IsPath(text), isPath) << text;
}

TEST(TextChecks, SpecialCharsAndCaseBlindComparison) {
  const std::pair<const char*, bool> special[] = {{"", false},         {"Abc_12 xyz", false}, {"a-b", true},
                                                  {"M\xFCller", true}, {"a\tb", true},        {"\x80", true}};
  for (const auto& [text, hasSpecial] : special) EXPECT_EQ(AreThereSpecialChars(text), hasSpecial) << text;

  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case compared[] = {
      {"Meier", "MEIER", true},     {"a1_z", "A1_Z", true},        {"", "", true},
      {"ab", "abc", false},         {"M\xE4rz", "M\xC4RZ", false},  // umlauts keep their case
      {"M\xE4rz", "M\xE4RZ", true},
  };
  for (const Case& c : compared) EXPECT_EQ(StrComp(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(EMailPhone, CheckEMailAndDomain) {
  struct Case {
    const char* text;
    TEMailCheck check;
    const char* domain;
  };
  const Case cases[] = {
      {"name", stNoAT, ""},       {"vorname.name", stNoAT, ""},
      {"a@b", stNoDot, ""},       {"a.b@c", stNoDot, ""},        // the dot must stand after the "@"
      {"a@b.de", stOkay, "b.de"}, {"a@b.c@d", stOkay, "b.c@d"},  // only the first "@" counts
      {"", stNoAT, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckEMail(Bytes(c.text)), c.check) << c.text;
    EXPECT_EQ(CheckEMail(QString::fromLatin1(c.text)), c.check) << c.text;
    EXPECT_EQ(GetDomain(Bytes(c.text)), Bytes(c.domain)) << c.text;
    EXPECT_EQ(GetDomain(QString::fromLatin1(c.text)), QString::fromLatin1(c.domain)) << c.text;
  }
  EXPECT_EQ(GetDomain(QStringLiteral("info@łódź.pl")), QStringLiteral("łódź.pl"));
}

TEST(EMailPhone, DigitsOfAPhoneNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"+49 (089) 123-45", "4908912345"}, {"", ""}, {"abc", ""}, {"\xB2\xB3", ""}};
  for (const auto& [text, digits] : cases) {
    EXPECT_EQ(GetAsNumber(Bytes(text)), Bytes(digits)) << text;
    EXPECT_EQ(GetAsNumber(QString::fromLatin1(text)), QString::fromLatin1(digits)) << text;
  }
  EXPECT_EQ(GetAsNumber(QStringLiteral("\uFF10\uFF11 42")), QStringLiteral("42"));  // full-width digits are none
}

TEST(EMailPhone, PhonePrefix) {
  const std::pair<const char*, const char*> cases[] = {
      {"089-12345", "089-"},
      {"0891234", ""},
      {"(089) 1234", "(089)"},
      {"089) 1234", "(089)"},
      {"089/1234", "089/"},
      {"089\\1234", "089\\"},
      {"089 1234", "089 "},
      {"089/12-34", "089/12-"},  // "-" is looked for first
      {"(089) 12/34", "(089)"},  // ")" before "/"
      {"", ""},
  };
  for (const auto& [phone, prefix] : cases) {
    EXPECT_EQ(GetPhonePrefix(Bytes(phone)), Bytes(prefix)) << phone;
    EXPECT_EQ(GetPhonePrefix(QString::fromLatin1(phone)), QString::fromLatin1(prefix)) << phone;
  }
}

TEST(TextEdits, ChainString) {
  struct Case {
    const char* a;
    const char* b;
    const char* result;
  };
  const Case cases[] = {{"a", "b", "a, b"}, {"", "b", "b"}, {"a", "", "a"}, {"", "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(chainstring(Bytes(c.a), Bytes(c.b), Bytes(", ")), Bytes(c.result)) << c.a << "|" << c.b;
    EXPECT_EQ(chainstring(QString::fromLatin1(c.a), QString::fromLatin1(c.b), QStringLiteral(", ")),
              QString::fromLatin1(c.result));
  }
  EXPECT_EQ(chainstring(QStringLiteral("Łódź"), QStringLiteral("Kraków"), QStringLiteral(" – ")),
            QStringLiteral("Łódź – Kraków"));
}

TEST(TextEdits, DeleteStrAndAdd) {
  EXPECT_EQ(DeleteStr(Bytes("a-b--c-"), '-'), Bytes("abc"));
  EXPECT_EQ(DeleteStr(Bytes("M\xFCller"), '\xFC'), Bytes("Mller"));
  EXPECT_EQ(DeleteStr(Bytes("a-b"), Bytes("-x")), Bytes("ab")) << "the first character of the text counts";
  EXPECT_EQ(DeleteStr(Bytes("a-b"), Bytes()), Bytes("a-b"));

  Bytes s("ab");
  add_(s, "cd");
  add_(s, "");
  EXPECT_EQ(s, Bytes("abcd"));

  EXPECT_EQ(BoolToStr(true), Bytes("true"));
  EXPECT_EQ(BoolToStr(false), Bytes("false"));
}

TEST(TextEdits, RemoveHyphensKeepsEverythingElse) {
  const std::pair<const char*, const char*> cases[] = {{"E-Mail", "EMail"},
                                                       {"Tele-fax -Nr.-", "Telefax Nr."},
                                                       {"---", ""},
                                                       {"", ""},
                                                       {"Stra\xDF"
                                                        "e",
                                                        "Stra\xDF"
                                                        "e"}};
  for (const auto& [text, result] : cases) EXPECT_EQ(RemoveHyphens(text), Bytes(result)) << text;
}

TEST(TextEdits, ExtractFileNameOnlyDropsTheExtensionOfTheName) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Daten\\adressen.csv", "C:\\Daten\\adressen"},
      {"/srv/import/adressen.csv", "/srv/import/adressen"},
      {"archiv.tar.gz", "archiv.tar"},
      {"C:\\v1.2\\liesmich", "C:\\v1.2\\liesmich"},  // the dot of a folder is no extension
      {"/opt/v1.2/liesmich", "/opt/v1.2/liesmich"},
      {"name", "name"},
      {"", ""},
  };
  for (const auto& [name, result] : cases) EXPECT_EQ(ExtractFileNameOnly(name), Bytes(result)) << name;
}

}  // namespace
}  // namespace velmora::strconv
