/*
 * Checks the scan from stored bytes to the excerpt shown in a hit. A body is first reduced to its
 * searchable plain text and upper-cased, then searched window by window for the prepared keywords;
 * a hit gives its window's start and a 1-based position in it. The tests cover the window borders,
 * RTF bodies, keywords that are left out, the blanks of "als Wort", and the excerpts and list
 * items made from hits.
 */
#include "contacts/fulltext/fts_text_scan.h"

#include "contacts/fulltext/fts_keyword_modes.h"
#include "contacts/fulltext/fts_results.h"
#include "contacts/fulltext/vm_fts_view_data.h"
#include "platform/text/cp1252.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::contacts::fts {
namespace {

// A text of `size` filler bytes with the words written at their offsets.
QByteArray textWith(int size, std::initializer_list<std::pair<int, const char*>> words) {
  QByteArray text(size, 'x');
  // Each word replaces as many bytes as it has, so the size stays the same and the offsets of
  // later words still hold.
  for (const auto& [offset, word] : words) text.replace(offset, qstrlen(word), word);
  return text;
}

std::vector<KeywordHit> hitsIn(const QByteArray& text, const QStringList& keywords) {
  // RTF has to be resolved before the upper-casing: its control words are case-sensitive and would
  // be spoiled by it.
  return findKeywordHits(upperCaseText(searchableText(text)), prepareKeywords(keywords));
}

TEST(FullTextScan, AKeywordAcrossTheWindowBorderIsFoundInTheOverlappingSecondWindow) {
  // "Schulz" takes bytes 4998-5003: no window of 5000 without overlap holds it.
  const QByteArray text = textWith(10000, {{4998, "Schulz"}});
  const auto hits = hitsIn(text, {QStringLiteral("schulz")});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].windowStart, 5000 - 6) << "the second window steps back by the longest keyword";
  // The word starts 4 bytes into the window that begins at 4994, so its 1-based position there is
  // 5, and 4994 + 5 gives 4999.
  EXPECT_EQ(hits[0].position, 4998 - (5000 - 6) + 1);
  EXPECT_EQ(hits[0].windowStart + hits[0].position, 4999) << "1-based position in the whole text";
}

TEST(FullTextScan, KeywordsInDifferentWindowsAreAllFoundAndSatisfyAllKeywords) {
  // With a longest keyword of 7 bytes the second window begins at 4993, so the two words lie in
  // different windows and no single window satisfies "und".
  const QByteArray text = textWith(10000, {{100, "Angebot"}, {7000, "Rabatt"}});
  const QStringList keywords{QStringLiteral("Angebot"), QStringLiteral("Rabatt")};
  const auto hits = hitsIn(text, keywords);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].windowStart + hits[0].position, 101);
  EXPECT_EQ(hits[1].windowStart + hits[1].position, 7001);

  vmFTSRecordResult record;
  record.Info = QStringLiteral("Anruf");
  // One entry per hit, as "und" compares the entries of the record with the number of keywords,
  // here 2. An empty item means that the row is not listed.
  for (size_t i = 0; i < hits.size(); ++i) record.Keywords.Add().TextPiece = QStringLiteral("piece");
  EXPECT_FALSE(vmFTSViewData::resultItem(0, record, 2, true).isEmpty()) << "\"und\" lists the row";
  record.Keywords.Clear();
  record.Keywords.Add().TextPiece = QStringLiteral("piece");
  EXPECT_TRUE(vmFTSViewData::resultItem(0, record, 2, true).isEmpty()) << "one of two keywords is not enough";
  EXPECT_FALSE(vmFTSViewData::resultItem(0, record, 2, false).isEmpty());
}

TEST(FullTextScan, AsWordNeedsABlankOnEitherSide) {
  // One word with item 1 puts the blanks into the keyword itself, so they have to match as well: a
  // word at the very start or end of a text is not found.
  const QStringList asWord = keywordMode(QStringLiteral("Meier"), 1, 1).keywords;
  ASSERT_EQ(asWord, QStringList{QStringLiteral(" Meier ")});
  const struct {
    const char* text;
    bool found;
  } cases[] = {{"Meier kam vorbei", false},
               {"Herr Meier kam", true},
               {"Herr Meiers Hund", false},
               {"Herr MEIER kam", true},
               {"Herr Meier", false}};
  for (const auto& c : cases) EXPECT_EQ(!hitsIn(c.text, asWord).empty(), c.found) << c.text;
}

TEST(FullTextScan, ExcerptsAreEscapedCutAroundTheHitAndStartAtTheWindowStartNearIt) {
  const QString start = QStringLiteral("<b><u>");
  const QString end = QStringLiteral("</b></u>");
  // A hit within the first 30 characters: the excerpt starts at the window's start.
  EXPECT_EQ(MakeTextPiece("Hallo Meier, wie geht es?", 7, 5, start, end),
            QStringLiteral("Hallo <b><u>Meier</b></u>, wie geht es?"));
  // Markup and ampersands of the text are shown, not interpreted; control
  // characters become blanks.
  EXPECT_EQ(MakeTextPiece("a<i>&\r\nMeier", 8, 5, start, end), QStringLiteral("a&lt;i&gt;&amp;  <b><u>Meier</b></u>"));
  // Further in: 30 characters before the hit, 90 with the tags in all.
  const QByteArray text = textWith(400, {{200, "Meier"}});
  // The position is 1-based, so offset 200 is passed as 201.
  const QString piece = MakeTextPiece(text, 201, 5, start, end);
  EXPECT_TRUE(piece.startsWith(QString(30, QLatin1Char('x')) + start + QStringLiteral("Meier") + end))
      << piece.toStdString();
  // The 30 characters before the hit, 6 for the start tags, 5 for the word and 8 for the end tags
  // make 49, which leaves 41 for the text after it.
  EXPECT_EQ(piece.size(), 90);
}

TEST(FullTextScan, RtfBodiesAreSearchedAsTheirPlainText) {
  const QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 Gespr\\'e4ch mit Frau M\\'fcller "
      "\\b wegen\\b0  Stra\\'dfe}";
  const QString plain = text::fromCp1252(searchableText(rtf));
  EXPECT_TRUE(plain.contains(QStringLiteral("Gespräch mit Frau Müller"))) << plain.toStdString();
  const struct {
    const char* keyword;
    bool found;
  } cases[] = {{"müller", true},   {"MÜLLER", true}, {"Straße", true}, {"ansicpg", false},
               {"fonttbl", false}, {"Arial", false}, {"\\b", false}};
  // "ansicpg", "fonttbl" and "Arial" do stand in the stored bytes, so a hit on them would mean
  // that the raw RTF was searched.
  for (const auto& c : cases) EXPECT_EQ(!hitsIn(rtf, {QString::fromUtf8(c.keyword)}).empty(), c.found) << c.keyword;
  // Plain bodies keep their bytes: the cp1252 euro sign is found.
  EXPECT_FALSE(hitsIn(QByteArray("Preis 5 \x80 netto"), {QStringLiteral("5 €")}).empty());
}

TEST(FullTextScan, EmptyKeywordsAndKeywordsLongerThanAWindowAreLeftOut) {
  // Windows advance by 5000 less the longest keyword, so a keyword of 5000 bytes would leave no
  // step forward. The ones left out must not count towards the longest either.
  const PreparedKeywords prepared =
      prepareKeywords({QString(), QStringLiteral("  "), QStringLiteral("Meier"), QString(5000, QLatin1Char('a'))});
  EXPECT_EQ(prepared.keywords, QStringList{QStringLiteral("Meier")});
  EXPECT_EQ(prepared.longest, 5);
}

}  // namespace
}  // namespace velmora::contacts::fts
