#include "contacts/fulltext/search_text_cache.h"

#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora::contacts {
namespace {

QList<qint64> sorted(const QSet<qint64>& keys) {
  QList<qint64> list(keys.begin(), keys.end());
  std::sort(list.begin(), list.end());
  return list;
}

// Every byte of the code page comes back as stored, case included: the
// excerpts of cached rows are made from this text.
TEST(SearchTextCache, GivesBackEveryByteAsStored) {
  QByteArray all(256, Qt::Uninitialized);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  SearchTextCache cache;
  cache.store(1, 10, "vorher");
  cache.store(2, 20, all);
  cache.store(3, 30,
              "Gr\xfc\xdf"
              "e an Herrn M\xfcller \x9a\x9e\xff");
  EXPECT_EQ(cache.plainText(2), all);
  EXPECT_EQ(cache.plainText(3), QByteArray("Gr\xfc\xdf"
                                           "e an Herrn M\xfcller \x9a\x9e\xff"));
  EXPECT_EQ(cache.plainText(1), QByteArray("vorher"));
  ASSERT_TRUE(cache.find(3, 30).has_value());
  EXPECT_EQ(cache.find(3, 30)->toByteArray(), QByteArray("GR\xdc\xdf"
                                                         "E AN HERRN M\xdcLLER \x8a\x8e\x9f"));
  EXPECT_FALSE(cache.find(3, 31).has_value()) << "another version is unknown";
  EXPECT_TRUE(cache.plainText(4).isEmpty());
}

// Matching over the one buffer: a match belongs to the text it lies in
// wholly, never to two neighbours joined, and a replaced or dropped text is
// no longer found.
TEST(SearchTextCache, FindsTheRowsHoldingAKeywordInTheSharedBuffer) {
  SearchTextCache cache;
  cache.store(1, 1, "Termin mit Herrn Schmi");
  cache.store(2, 1, "dt wegen Rabatt");
  cache.store(3, 1, "schmidt schmidt");
  cache.store(4, 1, "");
  cache.store(5, 1, "Rabatt");
  cache.store(6, 1, "alt: Schmidt");
  cache.store(6, 2, "neu: Meier");
  const struct {
    QList<QByteArray> keywords;
    QList<qint64> rows;
  } cases[] = {
      {{"SCHMIDT"}, {3}}, {{"SCHMIDT", "RABATT"}, {2, 3, 5}}, {{"MEIER"}, {6}}, {{"HERRN SCHMIDT"}, {}},
      {{"TERMIN"}, {1}},  {{"RABATT", ""}, {2, 5}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sorted(cache.rowsWithAnyOf(c.keywords)), c.rows) << c.keywords.join(',').toStdString();
  cache.setOrder({{1, 1}, {2, 1}, {5, 1}}, QStringLiteral("3/3"));
  EXPECT_EQ(sorted(cache.rowsWithAnyOf({"SCHMIDT", "RABATT"})), (QList<qint64>{2, 5}));
  EXPECT_EQ(cache.rowCount(), 3);
}

// Rows written over and over leave dead bytes; the buffer is written anew and
// the live texts stay found and intact.
TEST(SearchTextCache, KeepsItsTextsWhenTheBufferIsCompacted) {
  SearchTextCache cache;
  const QByteArray filler(4000, 'x');
  for (int round = 0; round < 600; ++round)
    for (qint64 key = 1; key <= 3; ++key)
      cache.store(key, round, QByteArray(filler + "Runde " + QByteArray::number(round)));
  cache.store(7, 1, "Fest im Puffer");
  EXPECT_LT(cache.memoryBytes(), 4 * 1024 * 1024) << "dead texts were dropped from the buffer";
  EXPECT_EQ(cache.textBytes(), 3 * (filler.size() + 9) + 14);
  EXPECT_EQ(cache.plainText(2), QByteArray(filler + "Runde 599"));
  EXPECT_EQ(cache.plainText(7), QByteArray("Fest im Puffer"));
  EXPECT_EQ(sorted(cache.rowsWithAnyOf({"RUNDE 599", "PUFFER"})), (QList<qint64>{1, 2, 3, 7}));
  EXPECT_TRUE(cache.rowsWithAnyOf({"RUNDE 598"}).isEmpty());
}

// A large buffer is matched in parts: texts at the start, on either side of
// the parts' borders and at the end are all found, each once.
TEST(SearchTextCache, FindsTextsInEveryPartOfALargeBuffer) {
  SearchTextCache cache;
  const QByteArray filler(1000, 'x');
  constexpr int kRows = 12000;  // about 12 MB
  const QList<qint64> marked{0, 2999, 3000, 3001, 5999, 6000, 8999, 9000, kRows - 1};
  for (int key = 0; key < kRows; ++key)
    cache.store(key, 1, marked.contains(key) ? QByteArray(filler + "Treffer") : filler);
  EXPECT_EQ(sorted(cache.rowsWithAnyOf({"TREFFER", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"})).size(),
            kRows);
  EXPECT_EQ(sorted(cache.rowsWithAnyOf({"TREFFER"})), marked);
}

}  // namespace
}  // namespace velmora::contacts
