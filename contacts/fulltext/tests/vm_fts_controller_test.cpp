/*
 * Checks the full-text search against contacts inserted into a test tenant, comparing results
 * rendered as one string so that ids, positions and excerpts are tested together. The fixture sets
 * up the query. The tests insert rows and call the search helper, which installs keywords and
 * cache, scans and renders. A search without a cache is the yardstick: walking with a cache,
 * reading by key and using a cache filled by a worker thread must give the same string. Search
 * settings stay on the controller between calls, so tests that change them mid-way set or clear
 * them before the next search.
 */
#include "contacts/fulltext/vm_fts_controller.h"

#include "contacts/fulltext/fulltext_queries.h"
#include "contacts/fulltext/search_text_cache.h"
#include "contacts/fulltext/search_text_filler.h"
#include "contacts/fulltext/tests/fulltext_tenant.h"
#include "database/connections/prepared_tenant.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/text/cp1252.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSignalSpy>

namespace velmora::contacts {
namespace {

class FullTextController : public testing::FullTextTenant {
 protected:
  void SetUp() override {
    controller.setTransaction(db.transaction.get());
    controller.SelectSQL = fts::contactSelect();
    // Has no effect on searches without a cache, because the controller looks up the version
    // column only when a cache is set. KeySQL and FingerprintSQL stay empty here, so a cached
    // search walks the rows unless a test sets both.
    controller.VersionField = QStringLiteral("FTS_VERSION");
  }
  // Sets the cache on every call, null by default, so a call without one is a plain scan even
  // right after a cached search. An exception from Search passes through before anything is
  // rendered.
  QString search(const QStringList& keywords, SearchTextCache* cache = nullptr) {
    controller.setKeywords(keywords);
    controller.setTextCache(cache);
    // KONTAKT_ID becomes ID1 and ADRESS_ID becomes ID2, the two numbers that open a rendered
    // record.
    controller.Search(QStringLiteral("KONTAKTINHALT"), QStringLiteral("KONTAKT_ID"), QStringLiteral("ADRESS_ID"),
                      QStringLiteral("GRUND"), QStringLiteral("firma"), QStringLiteral("firma2"));
    return describeResults(controller.RecordResults());
  }

  vmFTSController controller;
};

TEST_F(FullTextController, RowsAreDecodedFromCp1252AndEveryKeywordOfARowIsReported) {
  const int firm = address(QStringLiteral("Müller & Söhne"));
  QByteArray longBody(9000, '.');
  // A near miss that must not count as a hit. It lies within the 30 characters of context before
  // the real keyword, so it still appears in the excerpt.
  longBody.replace(100, 6, "Angebt");
  // Offset 120 is reported as 121 because positions count from 1.
  longBody.replace(120, 7, "Angebot");
  // Lies beyond the first window of 5000 bytes. The second window starts at 4993, so the hit is at
  // 7000 - 4993 + 1 = 2008 within it and at 4993 + 2008 = 7001 in the whole text.
  longBody.replace(7000, 6, "Rabatt");
  const int first = contact(firm, longBody);
  // The euro sign is a single byte in cp1252, which puts the keyword at 13; positions count stored
  // bytes.
  const int second = contact(firm, QByteArray("Preis 10 \x80, Rabatt f\xfcr M\xfcller"));
  contact(firm, QByteArray());  // empty bodies are skipped
  contact(firm, QByteArray("nichts"));
  const QString dots = QStringLiteral(".");
  const QString expected = QStringLiteral("%1/%2 Anruf|Müller & Söhne|Zentrale\n").arg(first).arg(firm) +
                           QStringLiteral("  angebot @121/121 ") + dots.repeated(10) + QStringLiteral("Angebt") +
                           dots.repeated(14) + QStringLiteral("[Angebot]") + dots.repeated(51) + QLatin1Char('\n') +
                           // The second window starts 7 bytes (the longest keyword) before 5000.
                           QStringLiteral("  rabatt @2008/7001 ") + dots.repeated(30) + QStringLiteral("[Rabatt]") +
                           dots.repeated(52) + QLatin1Char('\n') +
                           QStringLiteral("%1/%2 Anruf|Müller & Söhne|Zentrale\n").arg(second).arg(firm) +
                           QStringLiteral("  rabatt @13/13 Preis 10 €, [Rabatt] für Müller");
  EXPECT_EQ(search({QStringLiteral("angebot"), QStringLiteral("rabatt")}), expected);
}

TEST_F(FullTextController, MaxResultsStopsAfterTheRowThatBringsItsHit) {
  const int firm = address(QStringLiteral("Viele"));
  for (int i = 0; i < 60; ++i) contact(firm, text::toCp1252(QStringLiteral("Termin und Rückruf %1").arg(i)));
  // The limit counts hits, not rows. With one keyword, 50 rows bring 50 hits; with two, a row
  // brings 2 hits, so the scan ends after row 25.
  const struct {
    QStringList keywords;
    int rows;
  } cases[] = {{{QStringLiteral("termin")}, 50}, {{QStringLiteral("termin"), QStringLiteral("rückruf")}, 25}};
  // The cache that picks rows by key stops at the same row.
  SearchTextCache cache;
  controller.KeySQL = fts::keySelect(false);
  controller.FingerprintSQL = fts::fingerprintSelect(false);
  // The null pass ignores KeySQL. The first search through the cache finds it empty and reads all
  // 60 rows as one batch, since up to 100 keys fit, so the later ones pick rows from known texts.
  for (SearchTextCache* through : {static_cast<SearchTextCache*>(nullptr), &cache, &cache})
    for (const auto& c : cases) {
      ui::testing::ScriptedMessages boxes;
      // Two notices are expected because two searches reach the limit in one round: the one under
      // test and the plain scan it is compared with.
      for (int box = 0; box < 2; ++box)
        boxes.expect(ui::mrOk, QStringLiteral("Die Suche hat mehr als 50 Ergebnisse gefunden."));
      controller.MaxResults = 50;
      const QString results = search(c.keywords, through);
      // Has to come before the comparison below, whose plain scan replaces the controller's
      // results.
      EXPECT_EQ(controller.RecordResults().Count(), c.rows) << c.keywords.join(QLatin1Char(',')).toStdString();
      EXPECT_TRUE(controller.reachedMaxResults());
      EXPECT_EQ(results, search(c.keywords)) << "the same rows as the plain scan";
    }
  controller.MaxResults = 0;
  search({QStringLiteral("termin")});
  EXPECT_EQ(controller.RecordResults().Count(), 60) << "0 sets no bound";
}

TEST_F(FullTextController, FailuresRaiseTheirTextsAndStillEndTheSearch) {
  QSignalSpy ended(&controller, &vmFTSController::OnEndSearch);
  const struct {
    QString select;
    const char* error;
  } cases[] = {{QString(), "Not SelectSQL statement set!"},
               {QStringLiteral("SELECT nonsense FROM"), "Error to open dataset!"}};
  // The empty statement fails before a transaction is fetched, the malformed one when it is
  // prepared. In both cases a scope guard in Search ends the search while the exception unwinds,
  // hence one OnEndSearch per case.
  for (const auto& c : cases) {
    controller.SelectSQL = c.select;
    try {
      search({QStringLiteral("x")});
      ADD_FAILURE() << c.error;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  EXPECT_EQ(ended.count(), 2);
  EXPECT_FALSE(controller.searching());
}

// Both ways through the cache: walking the query's rows, and reading only
// the rows the cache picks by key.
TEST_F(FullTextController, TheTextCacheGivesThePlainScansResultsAndFollowsChangedRows) {
  const int firm = address(QStringLiteral("Cache KG"));
  const int elsewhere = address(QStringLiteral("Andere"));
  const QByteArray rtf = "{\\rtf1\\ansi Termin mit Frau M\\'fcller}";
  const int rtfRow = contact(firm, rtf);
  const int plainRow = contact(firm, "Kein Termin mit Herrn Schmidt");
  const int changed = contact(firm, "noch nichts");
  int gone = contact(firm, "Schmidt und Müller");
  contact(elsewhere, "Schmidt anderswo", QStringLiteral("Besuch"));
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "by key" : "walking");
    SearchTextCache cache;
    controller.KeySQL = byKey ? fts::keySelect(false) : QString();
    controller.FingerprintSQL = byKey ? fts::fingerprintSelect(false) : QString();
    const QStringList keywords{QStringLiteral("müller"), QStringLiteral("schmidt")};
    const QString plain = search(keywords);
    EXPECT_EQ(search(keywords, &cache), plain) << "first search fills the cache";
    // Rows without a hit are stored too: "noch nichts" counts among the five.
    EXPECT_EQ(cache.rowCount(), 5);
    EXPECT_EQ(search(keywords, &cache), plain) << "second search decides on the cached texts";
    // A filtered walk meets only one of the five rows, so it must not drop the others from the
    // cache.
    controller.WhereSQL = QStringLiteral("WHERE k.KONTAKTART = :KONTAKTART");
    controller.setParam(QStringLiteral("KONTAKTART"), QStringLiteral("Besuch"));
    const QString filtered = search(keywords);
    EXPECT_EQ(search(keywords, &cache), filtered);
    EXPECT_EQ(controller.RecordResults().Count(), 1);
    // Needed before the rows change: only an unfiltered walk that runs to its end may drop rows it
    // did not meet. The parameter can stay set, because it is bound only when the statement names
    // it.
    controller.WhereSQL.clear();

    // Both changes would expose a stale cache: this row gains a hit it did not have, and the
    // deleted one had hits for both keywords.
    exec(QStringLiteral("update KONTAKT set KONTAKTINHALT = 'jetzt mit Schmidt' where KONTAKT_ID = ?"), {changed});
    exec(QStringLiteral("delete from KONTAKT where KONTAKT_ID = ?"), {gone});
    const QString afterChange = search(keywords, &cache);
    EXPECT_EQ(afterChange, search(keywords));
    EXPECT_TRUE(afterChange.contains(QStringLiteral("%1/").arg(changed)));
    EXPECT_FALSE(afterChange.contains(QStringLiteral("%1/").arg(gone)));
    EXPECT_TRUE(afterChange.contains(QStringLiteral("%1/").arg(rtfRow)));
    EXPECT_TRUE(afterChange.contains(QStringLiteral("%1/").arg(plainRow)));
    EXPECT_EQ(cache.rowCount(), 4) << "the deleted row left the cache";
    // Put back for the other way.
    exec(QStringLiteral("update KONTAKT set KONTAKTINHALT = 'noch nichts' where KONTAKT_ID = ?"), {changed});
    // The next pass deletes and looks for this row, so it needs the new key; the table is also
    // back to five rows.
    gone = contact(firm, "Schmidt und Müller");
  }
}

// A row the cache knows in its current version is neither read nor decoded
// again: its excerpt is made from the cached text (here planted under the
// row's real version, so that it differs from the stored RTF).
TEST_F(FullTextController, ExcerptsOfKnownRowsComeFromTheCache) {
  const int firm = address(QStringLiteral("Cache KG"));
  const int rtfRow = contact(firm, QByteArray("{\\rtf1\\ansi Termin mit Frau M\\'fcller}"));
  controller.KeySQL = fts::keySelect(false);
  controller.FingerprintSQL = fts::fingerprintSelect(false);
  SearchTextCache cache;
  EXPECT_EQ(
      search({QStringLiteral("müller")}, &cache),
      QStringLiteral("%1/%2 Anruf|Cache KG|Zentrale\n  müller @17/17 Termin mit Frau [Müller]").arg(rtfRow).arg(firm));
  db::Statement version(*db.transaction, QStringLiteral("select RDB$RECORD_VERSION from KONTAKT where KONTAKT_ID = ?"));
  version.setParam(0, rtfRow);
  db::Cursor row = version.openCursor();
  ASSERT_TRUE(row.fetch());
  // Replaces the text under the same key and version. With another version the lookup would miss,
  // the RTF would be decoded again and the hit would be back at 17 instead of 15.
  cache.store(rtfRow, row.value(0).toInt64(), text::toCp1252(QStringLiteral("Gemerkt: Frau Müller")));
  EXPECT_EQ(
      search({QStringLiteral("müller")}, &cache),
      QStringLiteral("%1/%2 Anruf|Cache KG|Zentrale\n  müller @15/15 Gemerkt: Frau [Müller]").arg(rtfRow).arg(firm));
}

// The cache filled on a worker thread with its own connection: a search by
// key on it gives the plain scan's results without reading the order again,
// also after rows changed since the fill; a filler stopped before it starts
// leaves nothing.
TEST_F(FullTextController, ACacheFilledInTheBackgroundGivesThePlainScansResults) {
  database::setPreparedTenant(db.tenant.params());
  // Runs on every way out of the test, including the early return of a failed ASSERT.
  const auto forget = qScopeGuard([] { database::clearPreparedTenant(); });
  const int firm = address(QStringLiteral("Hinten KG"));
  const int rtfRow = contact(firm, QByteArray("{\\rtf1\\ansi Termin mit Frau M\\'fcller}"));
  const int plainRow = contact(firm, "Schmidt ruft an");
  contact(firm, QByteArray());
  const SearchTextTable table{fts::contentsSelect(false), fts::keySelect(false), fts::fingerprintSelect(false)};

  SearchTextFiller stopped(table);
  stopped.Terminate();
  stopped.start();
  ASSERT_TRUE(stopped.wait(10000));
  // The wait above runs no event loop, so anything queued for this thread is delivered here,
  // before the result is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(stopped.takeCache(), nullptr);

  SearchTextFiller filler(table);
  // Connected before the start, so that a quick fill cannot signal unobserved.
  QSignalSpy filled(&filler, &SearchTextFiller::Filled);
  filler.start();
  ASSERT_TRUE(filled.wait(10000));
  const std::shared_ptr<SearchTextCache> cache = filler.takeCache();
  ASSERT_NE(cache, nullptr);
  // The contact with the empty body counts as a row as well.
  EXPECT_EQ(cache->rowCount(), 3);
  EXPECT_EQ(cache->plainText(rtfRow), QByteArray("Termin mit Frau M\xfcller"));

  controller.KeySQL = fts::keySelect(false);
  controller.FingerprintSQL = fts::fingerprintSelect(false);
  const QStringList keywords{QStringLiteral("müller"), QStringLiteral("schmidt")};
  const QString plain = search(keywords);
  // Two rows with one hit each give four slashes: one between the ids and one between the
  // positions, per row. This guards against comparing two empty results.
  EXPECT_EQ(plain.count(QLatin1Char('/')), 4) << plain.toStdString();
  EXPECT_EQ(search(keywords, cache.get()), plain);
  // One row loses its hit and a new one brings one, so results taken from the filled cache alone
  // would be wrong both ways.
  exec(QStringLiteral("update KONTAKT set KONTAKTINHALT = 'niemand' where KONTAKT_ID = ?"), {plainRow});
  const int added = contact(firm, "Herr Schmidt neu");
  const QString changed = search(keywords, cache.get());
  EXPECT_EQ(changed, search(keywords));
  EXPECT_TRUE(changed.contains(QStringLiteral("%1/").arg(added))) << changed.toStdString();
  EXPECT_FALSE(changed.contains(QStringLiteral("%1/").arg(plainRow)));
}

}  // namespace
}  // namespace velmora::contacts
