/*
 * Pins how a typed phrase and the chosen search option become keywords, and how the options are
 * worded. The word count links the two tests: it goes into keywordMode as well as modeCaptions,
 * and the same item number means something else for one word than for several.
 */
#include "contacts/fulltext/fts_keyword_modes.h"

#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::contacts::fts {
namespace {

TEST(FullTextKeywordModes, ModeTable) {
  const QString two = QStringLiteral("Meier Müller");
  const struct {
    const char* name;
    QString phrase;
    int item;
    QStringList keywords;
    // Unset where the choice is neither "all" nor "any": one word under item 0, or separators
    // only. Both "und" items give true, the rest false.
    std::optional<bool> all;
  } cases[] = {
      {"und", two, 0, {"Meier", "Müller"}, true},
      {"oder", two, 1, {"Meier", "Müller"}, false},
      {"als Wort oder", two, 2, {" Meier ", " Müller "}, false},
      {"als Wort und", two, 3, {" Meier ", " Müller "}, true},
      {"als Satz", two, 4, {" Meier Müller "}, false},
      {"als Satzteil", two, 5, {"Meier Müller"}, false},
      {"comma splits", QStringLiteral("Meier, Müller"), 0, {"Meier", "Müller"}, true},
      {"comma, as words", QStringLiteral("Meier, Müller"), 2, {" Meier ", " Müller "}, false},
      {"doubled blanks", QStringLiteral("Meier  Müller"), 1, {"Meier", "Müller"}, false},
      {"one word keeps the rule", QStringLiteral("Meier"), 0, {"Meier"}, std::nullopt},
      {"one word as word", QStringLiteral("Meier"), 1, {" Meier "}, false},
      {"only separators", QStringLiteral(" , "), 0, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The count comes from the phrase as typed, so "Meier, Müller" goes in as 3 and must still
    // give two keywords.
    const KeywordMode mode = keywordMode(c.phrase, phraseWordCount(c.phrase), c.item);
    EXPECT_EQ(mode.keywords, c.keywords) << c.name;
    EXPECT_EQ(mode.onlyAllKeywords, c.all) << c.name;
  }
}

TEST(FullTextKeywordModes, CaptionsAndWordCounts) {
  EXPECT_EQ(phraseWordCount(QStringLiteral("Meier, Müller")), 3) << "the empty piece after the comma counts";
  // An empty phrase is one piece too, so a count of 1 does not prove that a word was typed.
  EXPECT_EQ(phraseWordCount(QString()), 1);
  EXPECT_EQ(phraseWordCount(QStringLiteral("Meier")), 1);
  EXPECT_EQ(trimmedPhrase(QStringLiteral("Meier ")), QStringLiteral("Meier"));
  EXPECT_EQ(modeCaptions(QStringLiteral("Meier"), 1),
            (QStringList{QStringLiteral("Meier"), QStringLiteral("Meier<b> als Wort</b>")}));
  // The captions stand in the order of the item numbers 0 to 5 in ModeTable.
  const QStringList several = modeCaptions(QStringLiteral("a b"), 2);
  EXPECT_EQ(several, (QStringList{QStringLiteral("a<b> und </b>b"), QStringLiteral("a<b> oder </b>b"),
                                  QStringLiteral("a<b> als Wort oder </b>b<b> als Wort </b>"),
                                  QStringLiteral("a<b> als Wort und </b>b<b> als Wort </b>"),
                                  QStringLiteral("a b<b> als Satz </b>"), QStringLiteral("a b<b> als Satzteil </b>")}));
}

}  // namespace
}  // namespace velmora::contacts::fts
