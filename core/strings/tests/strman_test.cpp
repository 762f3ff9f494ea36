#include "core/strings/strman.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

using namespace Qt::StringLiterals;

// Test texts are written in UTF-8 and held as the cp1252 bytes the engine sees.
AnsiString A(const char* utf8) { return text::toCp1252(QString::fromUtf8(utf8)); }

AnsiStringList list(std::initializer_list<const char*> items) {
  AnsiStringList result;
  for (const char* item : items) result.append(A(item));
  return result;
}

const TStringManager& sm = StringManager;

TEST(StringManagerSearch, PosFrom) {
  struct Case {
    const char* name;
    const char* search;
    const char* text;
    int start;
    int expected;
  };
  const Case cases[] = {
      {"first occurrence", "b", "abcb", 1, 2},
      {"from a later start", "b", "abcb", 3, 4},
      {"start on the occurrence", "b", "abcb", 4, 4},
      {"start 0 counts as 1", "b", "abcb", 0, 2},
      {"negative start counts as 1", "b", "abcb", -5, 2},
      {"start beyond the text", "b", "abcb", 5, 0},
      {"ignores case", "MEIER", "Herr Meier", 1, 6},
      {"ignores case of umlauts", "ä", "xÄ", 1, 2},
      {"partial match before the hit", "aab", "aaab", 1, 2},
      {"absent", "x", "abc", 1, 0},
      {"search longer than text", "abcd", "abc", 1, 0},
      {"empty search", "", "abc", 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(sm.PosFrom(A(c.search), A(c.text), c.start), c.expected) << c.name;
}

TEST(StringManagerSearch, WordPos) {
  struct Case {
    const char* name;
    const char* word;
    const char* text;
    int start;
    DelimiterSet delimiters;
    int expected;
  };
  const Case cases[] = {
      {"second word, not the prefix", "herr", "Herrn Herr", 1, StandardDelimiters, 7},
      {"whole text", "Herr", "Herr", 1, StandardDelimiters, 1},
      {"only a prefix", "Herr", "Herrn", 1, StandardDelimiters, 0},
      {"glued in front", "Herr", "xHerr Herr", 1, StandardDelimiters, 7},
      {"before punctuation", "frau", "Sehr geehrte Frau,", 1, StandardDelimiters, 14},
      {"from a later start", "a", "a a", 2, StandardDelimiters, 3},
      {"start 0 counts as 1", "a", "a a", 0, StandardDelimiters, 1},
      {"back quote is no delimiter", "a", "`a", 1, StandardDelimiters, 0},
      {"empty set: only the whole text", "a", "a b", 1, DelimiterSet(), 0},
      {"empty set, whole text", "a", "A", 1, DelimiterSet(), 1},
      {"empty word", "", "a", 1, StandardDelimiters, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sm.WordPos(A(c.word), A(c.text), c.start, c.delimiters), c.expected) << c.name;
  }
}

TEST(StringManagerLists, SplitToList) {
  struct Case {
    const char* name;
    const char* text;
    DelimiterSet delimiters;
    AnsiStringList expected;
  };
  const Case cases[] = {
      {"runs of delimiters give no empty pieces", ",a,,b,", DelimiterSet::of(","), list({"a", "b"})},
      {"empty text", "", DelimiterSet::of(","), {}},
      {"only delimiters", ",,,", DelimiterSet::of(","), {}},
      {"standard set", "Müller, Hans;Dr.", StandardDelimiters, list({"Müller", "Hans", "Dr"})},
      {"empty set keeps the text whole", "a,b", DelimiterSet(), list({"a,b"})},
  };
  for (const Case& c : cases) EXPECT_EQ(sm.SplitToList(A(c.text), c.delimiters), c.expected) << c.name;

  AnsiStringList existing = list({"x"});
  sm.SplitToList(A("a,b"), existing, DelimiterSet::of(","));
  EXPECT_EQ(existing, list({"x", "a", "b"})) << "pieces are appended";
}

TEST(StringManagerLists, TextToList) {
  struct Case {
    const char* name;
    const char* text;
    AnsiStringList expected;
  };
  const Case cases[] = {
      {"empty text", "", {}},
      {"one line", "a", list({"a"})},
      {"CR LF, LF and CR", "a\r\nb\nc\rd", list({"a", "b", "c", "d"})},
      {"final line break", "a\r\n", list({"a"})},
      {"empty line inside", "a\n\nb", list({"a", "", "b"})},
      {"only a line break", "\r\n", list({""})},
      {"LF CR is two breaks", "a\n\r b", list({"a", "", " b"})},
  };
  for (const Case& c : cases) EXPECT_EQ(sm.TextToList(A(c.text)), c.expected) << c.name;
}

TEST(StringManagerChars, CaseOfOneCharacter) {
  char c = A("ä")[0];
  sm.UpCaseChar(c);
  EXPECT_EQ(c, A("Ä")[0]);
  sm.LowCaseChar(c);
  EXPECT_EQ(c, A("ä")[0]);
  char sharpS = A("ß")[0];
  sm.UpCaseChar(sharpS);
  EXPECT_EQ(sharpS, A("ß")[0]);
}

TEST(StringManagerChars, ReplaceChar) {
  struct Case {
    const char* name;
    char oldChar;
    char newChar;
    bool ignoreCase;
    const char* source;
    const char* expected;
  };
  const Case cases[] = {
      {"blanks to bars", ' ', '|', false, "a b c", "a|b|c"},
      {"case-sensitive", 'a', 'x', false, "aA", "xA"},
      {"ignoring case", 'a', 'x', true, "aAbä", "xxbä"},
      {"ignoring case of umlauts", A("ä")[0], 'e', true, "äÄ", "ee"},
  };
  for (const Case& c : cases) {
    AnsiString dest = "stale";
    sm.ReplaceChar(c.oldChar, c.newChar, dest, c.ignoreCase, A(c.source));
    EXPECT_EQ(dest, A(c.expected)) << c.name;
  }
}

TEST(StringManagerChars, CutText) {
  struct Case {
    const char* name;
    const char* text;
    int start;
    int count;
    const char* part;
    const char* rest;
  };
  const Case cases[] = {
      {"middle", "abcdef", 2, 3, "bcd", "aef"},
      {"start 0 counts as 1", "abc", 0, 2, "ab", "c"},
      {"count beyond the end", "abc", 2, 10, "bc", "a"},
      {"start beyond the end", "abc", 4, 1, "", "abc"},
      {"count 0", "abc", 1, 0, "", "abc"},
  };
  for (const Case& c : cases) {
    AnsiString text = c.text;
    AnsiString part = "stale";
    sm.CutText(text, c.start, part, c.count);
    EXPECT_EQ(part, AnsiString(c.part)) << c.name;
    EXPECT_EQ(text, AnsiString(c.rest)) << c.name;
  }
}

struct ReplaceCase {
  const char* name;
  const char* search;
  const char* replacement;
  DelimiterSet delimiters;
  bool keepCase;
  bool wholeWord;
  bool ignoreCase;
  const char* source;
  const char* expected;
};

TEST(StringManagerReplace, ReplaceText) {
  const DelimiterSet none;
  const DelimiterSet words = StandardDelimiters;
  const ReplaceCase cases[] = {
      {"placeholder glued to text", "[1]", "Meier", words, false, false, false, "Herr [1],[1]x", "Herr Meier,Meierx"},
      {"whole word with an empty set is a plain search", "Herr", "Frau", none, false, true, false, "Herrn Herr",
       "Fraun Frau"},
      {"whole word skips the prefix", "Herr", "Frau", words, false, true, false, "Herrn Herr", "Herrn Frau"},
      {"whole word at both text ends", "a", "b", words, false, true, false, "a a,a", "b b,b"},
      {"underscore is a delimiter", "ab", "x", words, false, true, false, "ab_ab", "x_x"},
      {"back quote is not", "a", "b", words, false, true, false, "a`a", "a`a"},
      {"inserted text is not searched again", "a", "aa", none, false, false, false, "aaa", "aaaaaa"},
      {"replacement contains the search text", "ab", "xaby", none, false, false, false, "abab", "xabyxaby"},
      {"shorter replacement", "[Anrede]", "Hr", none, false, false, false, "[Anrede] [Anrede]!", "Hr Hr!"},
      {"removing with an empty replacement", "-", "", none, false, false, false, "0171-123-45", "017112345"},
      {"absent text", "xyz", "q", none, false, false, false, "abc", "abc"},
      {"search longer than source", "abcd", "q", none, false, false, false, "abc", "abc"},
      {"empty search", "", "q", none, false, false, false, "abc", "abc"},
      {"empty source", "a", "q", none, false, false, false, "", ""},
      {"case-sensitive by default", "meier", "X", none, false, false, false, "Meier meier", "Meier X"},
      {"ignoring case", "MEIER", "X", none, false, false, true, "meier Meier", "X X"},
      {"ignoring case of umlauts", "ä", "ae", none, false, false, true, "Ä ä", "ae ae"},
      {"keep case, longer replacement", "meier", "müller", none, true, false, true, "MEIER", "MÜLLEr"},
      {"keep case, capitalised", "meier", "schulze", none, true, false, true, "Meier", "Schulze"},
      {"keep case lowers under non-letters", "[name]", "ABC", none, true, false, false, "[name]", "abc"},
      {"whole word sees the text as edited so far", ",x", "z,", words, false, true, false, ",x,x", "z,z,"},
  };
  for (const ReplaceCase& c : cases) {
    AnsiString dest = "stale";
    sm.ReplaceText(A(c.search), A(c.replacement), dest, c.delimiters, c.keepCase, c.wholeWord, c.ignoreCase,
                   A(c.source));
    EXPECT_EQ(dest, A(c.expected)) << c.name;
  }
}

TEST(StringManagerReplace, NoCaseAndRemoveForms) {
  AnsiString dest;
  sm.ReplaceTextNoCase(A("HERR"), A("Frau"), dest, StandardDelimiters, false, true, A("herrn herr"));
  EXPECT_EQ(dest, A("herrn Frau"));

  sm.RemoveText(A(","), dest, A("a,b,,c"));
  EXPECT_EQ(dest, A("abc"));
  sm.RemoveText(A("A"), dest, A("aA"));
  EXPECT_EQ(dest, A("a")) << "removal is case-sensitive";
  sm.RemoveText(A("x"), dest, A("abc"));
  EXPECT_EQ(dest, A("abc"));
}

TEST(StringManagerReplace, DestinationMayBeAnArgument) {
  AnsiString text = "aXa";
  sm.ReplaceText("a", "bb", text, DelimiterSet(), false, false, false, text);
  EXPECT_EQ(text, AnsiString("bbXbb")) << "dest is the source";

  AnsiString search = "X";
  sm.ReplaceText(search, "-", search, DelimiterSet(), false, false, false, AnsiString("aXbX"));
  EXPECT_EQ(search, AnsiString("a-b-")) << "dest is the search text";

  AnsiString shared = "ab";
  const AnsiString copy = shared;  // shares the buffer
  sm.ReplaceText("a", "zzzz", shared, DelimiterSet(), false, false, false, shared);
  EXPECT_EQ(shared, AnsiString("zzzzb"));
  EXPECT_EQ(copy, AnsiString("ab")) << "a string sharing the buffer is not touched";

  text = "a b";
  sm.ReplaceChar(' ', '|', text, false, text);
  EXPECT_EQ(text, AnsiString("a|b"));
}

TEST(StringManagerQString, ConvertThroughTheCodePage) {
  QString dest;
  sm.ReplaceText(u"meier"_s, u"müller"_s, dest, DelimiterSet(), true, false, true, u"Herr MEIER"_s);
  EXPECT_EQ(dest, u"Herr MÜLLEr"_s);

  sm.ReplaceText(u"x"_s, u"€"_s, dest, DelimiterSet(), false, false, false, u"Łx"_s);
  EXPECT_EQ(dest, u"?€"_s) << "a character outside cp1252 arrives as ?";

  sm.RemoveText(u"-"_s, dest, u"a-ö-b"_s);
  EXPECT_EQ(dest, u"aöb"_s);
  sm.ReplaceTextNoCase(u"Ä"_s, u"ae"_s, dest, DelimiterSet(), false, false, u"ä"_s);
  EXPECT_EQ(dest, u"ae"_s);
  sm.ReplaceChar(u' ', u'|', dest, false, u"Grüße an alle"_s);
  EXPECT_EQ(dest, u"Grüße|an|alle"_s);

  // Positions count UTF-16 units, also after a character of two units.
  EXPECT_EQ(sm.PosFrom(u"A"_s, u"😀ab"_s, 1), 3);
  EXPECT_EQ(sm.WordPos(u"straße"_s, u"😀 Straße"_s, 1, StandardDelimiters), 4);

  EXPECT_EQ(sm.SplitToList(u"Müller, Schmidt"_s, StandardDelimiters), (QStringList{u"Müller"_s, u"Schmidt"_s}));
  QStringList appended{u"x"_s};
  sm.SplitToList(u"a;b"_s, appended, StandardDelimiters);
  EXPECT_EQ(appended, (QStringList{u"x"_s, u"a"_s, u"b"_s}));
  EXPECT_EQ(sm.TextToList(u"Zeile 1\r\nZeile ä"_s), (QStringList{u"Zeile 1"_s, u"Zeile ä"_s}));
}

}  // namespace
}  // namespace velmora::core
