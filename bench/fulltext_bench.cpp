// The full-text search of the main window's page over 100 000 contacts of
// realistic lengths (most a few hundred bytes of plain text, a fifth RTF of
// about 1 kB, a tenth long notes of 5 to 20 kB that span several windows):
// phrases of one to three words in every mode of the mode box, each scanned
// plainly (every body read and decoded) and through the text cache (rows
// decided on their cached text), with the results compared; three runs.
// Target: a search under 300 ms.
//
//   bench_fulltext <cache folder> [contacts]
#include "bench/bench_figures.h"
#include "bench/bench_session.h"
#include "bench/bench_tenant.h"
#include "contacts/fulltext/fts_keyword_modes.h"
#include "contacts/fulltext/fulltext_queries.h"
#include "contacts/fulltext/search_text_cache.h"
#include "contacts/fulltext/search_text_filler.h"
#include "contacts/fulltext/vm_fts_controller.h"
#include "database/connections/prepared_tenant.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"
#include "platform/ui/message_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

using namespace velmora;

namespace {

// fillContacts both creates this many addresses and spreads the contacts over them, so every
// ADRESS_ID it writes stays in 1 to kAddresses.
constexpr int kAddresses = 10000;

// The phrases searched in main are made of these words and of the Seltenwort numbers; a word
// removed here can leave a phrase without hits. The literals are UTF-8, and all their characters
// exist in Windows-1252, which the bodies are stored in.
const char* const kWords[] = {
    "Angebot", "Lieferung", "Rabatt",  "Termin",     "Rückruf",    "Kunde",   "Vertrag",  "Rechnung", "Mahnung",
    "Besuch",  "Gespräch",  "Preis",   "Menge",      "Muster",     "Katalog", "Anfrage",  "Auftrag",  "Reklamation",
    "Zahlung", "Frist",     "morgen",  "heute",      "nächste",    "Woche",   "Monat",    "bitte",    "wegen",
    "mit",     "und",       "oder",    "der",        "die",        "das",     "ein",      "eine",     "für",
    "über",    "nach",      "bei",     "Herr",       "Frau",       "Müller",  "Meier",    "Schulz",   "Schmidt",
    "Becker",  "Weber",     "Wagner",  "Hoffmann",   "Schäfer",    "Koch",    "Bauer",    "Richter",  "Klein",
    "Wolf",    "Schröder",  "Neumann", "Zimmermann", "Braun",      "Krüger",  "Hofmann",  "Hartmann", "Lange",
    "Schmitt", "Werner",    "Krause",  "Maschine",   "Ersatzteil", "Wartung", "Schulung", "Software", "Lizenz",
    "Update",  "Server",    "Drucker", "Büro",       "Straße"};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

// Appends random words until the length is reached, so the text overshoots by up to the last word
// and its separator. The length is counted in QString characters, which equals bytes once the text
// is in Windows-1252. One given Seltenwort number turns up about once in 100 000 words.
QString words(QRandomGenerator& random, int bytes) {
  QString text;
  while (text.size() < bytes) {
    text += QString::fromUtf8(kWords[random.bounded(kWordCount)]);
    // Now and then a rare word, so that some searches have few hits.
    if (random.bounded(200) == 0) text += QStringLiteral(" Seltenwort%1").arg(random.bounded(500));
    // About one separator in twelve ends a sentence; rtfOf turns these full stops into paragraph
    // breaks.
    text += random.bounded(12) == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
  }
  return text;
}

// The RTF of a text: a formatted paragraph, umlauts as escapes.
QByteArray rtfOf(const QString& text) {
  // The declared code page 1252 has to match the encoding of the escaped bytes below. Backslashes
  // and braces are not escaped, which holds because words() never produces them.
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Notiz:} ";
  // Converting first makes each umlaut a single byte and thus a single escape: ü is 0xFC and
  // becomes \'fc.
  for (const char c : text::toCp1252(text)) {
    // Where char is signed, an umlaut's byte would be negative and never reach the 0x80 test,
    // hence the cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80)
      rtf += "\\'" + QByteArray::number(byte, 16);
    else if (c == '.')
      rtf += ".\\par ";
    else
      rtf += c;
  }
  return rtf + "}";
}

// Fills a new tenant: the addresses first, since the contacts refer to them, then all contacts in
// one transaction through a single statement whose parameters are set anew for each row.
void fillContacts(db::Connection& connection, int count) {
  bench::fillAddresses(connection, kAddresses);
  db::Transaction work(connection);
  db::Statement insert(work, QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTDATUM, KONTAKTART, GRUND, "
                                            "KONTAKTINHALT) values (?, current_date, ?, ?, ?)"));
  const char* kinds[] = {"Telefonat", "Besuch", "Brief", "Fax", "EMail", "Info", "Dokument(e)"};
  // The fixed seed gives the same bodies for the same count, so figures from separately generated
  // tenants stay comparable.
  QRandomGenerator random(4711);
  for (int i = 0; i < count; ++i) {
    // Picks only the form of the body: 0 to 6 plain text of 100 to 599 characters, 7 and 8 RTF
    // around 700 to 1299 characters, 9 a long note of 5000 to 19999. KONTAKTART is chosen
    // separately from the row number.
    const int kind = random.bounded(10);
    QByteArray body;
    if (kind < 7)
      body = text::toCp1252(words(random, 100 + random.bounded(500)));
    else if (kind < 9)
      body = rtfOf(words(random, 700 + random.bounded(600)));
    else
      body = text::toCp1252(words(random, 5000 + random.bounded(15000)));
    // Contacts go round the addresses: rows 0, 10000 and 20000 all belong to address 1, so 100 000
    // contacts give each address ten. As 7 does not divide 10000, these rows still differ in kind
    // (0, 4, 1).
    insert.setParam(0, 1 + i % kAddresses);
    insert.setParam(1, QString::fromLatin1(kinds[i % 7]));
    insert.setParam(2, QStringLiteral("Anlass %1").arg(i % 40));
    insert.setParam(3, body);
    insert.execute();
  }
  work.commit();
}

// Boxes answered at once (the "more than MaxResults" notice), counted.
class SilentBoxes : public ui::MessageService {
 public:
  // Answers OK without opening a window, so a notice neither halts a search nor adds a user's
  // waiting time to its figure.
  ui::ModalResult show(ui::MessageKind, const QString&, const QString&, ui::Buttons, ui::Button) override {
    ++shown;
    return ui::mrOk;
  }
  int shown = 0;
};

// One search: the phrase, and the index of the mode that keywordMode turns into keywords.
struct Query {
  QString phrase;
  int mode;
};

}  // namespace

// Prepares the tenant, fills the text cache, then times every query plainly and through the cache.
// Returns 2 for a missing argument, and 1 when the tenant or the fill fails, the walked rows sum
// to zero or any result differs.
int main(int argc, char** argv) {
  bench::BenchHome home;
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_fulltext <cache folder> [contacts]\n");
    return 2;
  }
  // Line buffering shows each figure as soon as it is printed, even when the output goes to a pipe
  // or file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
  home.install();
  const QString cacheFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(cacheFolder);
  // The count is part of the name, so tenants of different sizes do not share a file.
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("fulltext-%1.fdb").arg(count));
  if (!bench::ensureTenant(cached, bench::benchAdministrator(), [&](db::Connection& c) { fillContacts(c, count); }))
    return 1;
  // The scoped service takes ownership; this plain pointer only serves to read the counter at the
  // end, while quiet is still alive.
  auto* boxes = new SilentBoxes;
  ui::ScopedMessageService quiet{std::unique_ptr<ui::MessageService>(boxes)};

  db::ConnectionParams params;
  params.database = cached;
  db::Connection connection(params);
  connection.connect();
  db::TransactionOptions options;
  options.autoCommit = true;
  db::Transaction transaction(connection, options);

  std::vector<Query> queries;
  for (const char* phrase : {"Seltenwort17", "Hoffmann", "Zimmermann Schulung", "Seltenwort3 Seltenwort99",
                             "Krüger Wartung Lizenz", "Rückruf morgen"}) {
    const QString text = QString::fromUtf8(phrase);
    // A single word is searched in modes 0 and 1, a longer phrase in modes 0 to 5. The six phrases
    // give 2 * 2 + 4 * 6 = 28 queries.
    const int modes = contacts::fts::phraseWordCount(text) > 1 ? 6 : 2;
    for (int mode = 0; mode < modes; ++mode) queries.push_back({text, mode});
  }

  // One controller serves all searches. The selects stay as set here; search() changes only the
  // keywords, the cache and the bound.
  contacts::vmFTSController controller;
  controller.setTransaction(&transaction);
  controller.SelectSQL = contacts::fts::contactSelect();
  controller.KeySQL = contacts::fts::keySelect(false);
  controller.FingerprintSQL = contacts::fts::fingerprintSelect(false);
  controller.VersionField = QString::fromLatin1(contacts::fts::kVersionField);
  contacts::SearchTextCache cache;
  // A null cache means the plain scan, and maxResults 0 means no bound. The results come back as
  // one text, so two searches can be compared with !=; building that text is part of the time
  // measured on both sides.
  const auto search = [&](const Query& q, contacts::SearchTextCache* withCache, int maxResults) {
    controller.setKeywords(
        contacts::fts::keywordMode(q.phrase, contacts::fts::phraseWordCount(q.phrase), q.mode).keywords);
    controller.setTextCache(withCache);
    controller.MaxResults = maxResults;
    controller.Search(QStringLiteral("KONTAKTINHALT"), QStringLiteral("KONTAKT_ID"), QStringLiteral("ADRESS_ID"),
                      QStringLiteral("GRUND"), QStringLiteral("firma"), QStringLiteral("firma2"));
    return contacts::describeResults(controller.RecordResults());
  };

  // The cache filled on a worker thread with its own connection, as the
  // page does after login, while the main thread's event loop keeps
  // turning (its longest pause is measured).
  database::setPreparedTenant(params);
  QElapsedTimer timer;
  timer.start();
  {
    contacts::SearchTextFiller filler({contacts::fts::contentsSelect(false), contacts::fts::keySelect(false),
                                       contacts::fts::fingerprintSelect(false)});
    // The main thread waits here: Filled ends the loop with 0, Failed with 1, which ends the
    // program. Both are connected before the filler starts, so neither signal can be missed.
    QEventLoop loop;
    QObject::connect(&filler, &contacts::SearchTextFiller::Filled, &loop, &QEventLoop::quit);
    QObject::connect(&filler, &database::StdVelmDataThread::Failed, &loop, [&loop](const QString& message) {
      std::fprintf(stderr, "background fill failed: %s\n", qPrintable(message));
      loop.exit(1);
    });
    QElapsedTimer tick;
    tick.start();
    double longestPause = 0;
    QTimer heartbeat;
    // Records the longest gap between two ticks. The timer's own 10 ms are part of each gap, so
    // about 10 ms is the figure of an idle main thread, not a stall.
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
      longestPause = std::max(longestPause, double(tick.nsecsElapsed()) / 1e6);
      tick.restart();
    });
    heartbeat.start(10);
    filler.start();
    if (loop.exec() != 0) return 1;
    // Moved out while the filler still exists; the block then destroys the filler, and the later
    // searches use this cache.
    cache = std::move(*filler.takeCache());
    std::printf("cache filled in the background: %.0f ms, longest pause of the main thread %.0f ms\n",
                bench::msSince(timer), longestPause);
  }
  std::printf("cache: %lld rows, %.1f MB of text, %.1f MB in all (%.0f bytes per contact)\n",
              static_cast<long long>(cache.rowCount()), double(cache.textBytes()) / 1e6,
              double(cache.memoryBytes()) / 1e6, double(cache.memoryBytes()) / std::max(1, count));
  timer.restart();
  // Timed on its own and its result dropped, so what only the first cached search pays stays out
  // of the three runs.
  search(queries.front(), &cache, 50);
  std::printf("first search after the fill: %.0f ms\n", bench::msSince(timer));

  // Where a cached search's time goes: walking the rows of the query (key
  // and version, no body) and only the keys and versions of the table.
  for (const auto& [what, sql, columns] :
       {std::tuple{"the query's rows", contacts::fts::contactSelect(), std::pair{2, 7}},
        std::tuple{"the table's keys and versions",
                   QStringLiteral("select KONTAKT_ID, RDB$RECORD_VERSION from KONTAKT"), std::pair{0, 1}}}) {
    std::vector<double> walks;
    for (int round = 0; round < 3; ++round) {
      timer.restart();
      // Prepared anew in each round, so preparing and opening the cursor count towards the walk's
      // time.
      db::Statement walk(transaction, sql);
      db::Cursor rows = walk.openCursor();
      // Adding up both columns makes the walk read the key and version of each row. A sum of zero
      // is taken as a walk that found nothing and ends the program.
      qint64 sum = 0;
      while (rows.fetch()) sum += rows.value(columns.first).toInt64() + rows.value(columns.second).toInt64();
      walks.push_back(bench::msSince(timer));
      if (sum == 0) return 1;
    }
    std::printf("walking %s: median %.0f ms\n", what, bench::figures(walks).median);
  }
  // The plain scan once per search and bound (its figures and the results
  // to compare with), then the cached searches in three runs.
  struct Expected {
    QString results;
    double ms;
  };
  // Filled in the order of the loops below, each query with bound 50 and then 0, which makes 56
  // entries. The cached runs find their counterpart by position alone, so both loops must keep the
  // same order.
  std::vector<Expected> expected;
  std::vector<double> plainAll, plain50;
  for (const Query& q : queries)
    for (const int maxResults : {50, 0}) {
      timer.restart();
      const QString results = search(q, nullptr, maxResults);
      const double ms = bench::msSince(timer);
      (maxResults == 0 ? plainAll : plain50).push_back(ms);
      expected.push_back({results, ms});
      // Only the unbounded scan is printed, since its record count is not cut by MaxResults.
      if (maxResults == 0)
        std::printf("  \"%s\" mode %d: %d records, plain scan %.0f ms\n", qPrintable(q.phrase), q.mode,
                    controller.RecordResults().Count(), ms);
    }
  const bench::Figures pa = bench::figures(plainAll), p50 = bench::figures(plain50);
  std::printf(
      "plain scan, %zu searches over %d contacts: every row median %.0f ms, max %.0f ms; "
      "MaxResults 50 median %.0f ms, max %.0f ms\n",
      queries.size(), count, pa.median, pa.max, p50.median, p50.max);
  int differences = 0;
  for (int run = 1; run <= 3; ++run) {
    std::vector<double> cachedAll, cached50;
    // Starts again at 0 in every run, as each run repeats all 56 searches.
    size_t index = 0;
    for (const Query& q : queries)
      for (const int maxResults : {50, 0}) {
        timer.restart();
        const QString fast = search(q, &cache, maxResults);
        (maxResults == 0 ? cachedAll : cached50).push_back(bench::msSince(timer));
        // The index advances with every comparison, equal or not. A difference is reported and
        // counted, but the run goes on, so one call lists all of them.
        if (fast != expected[index++].results) {
          ++differences;
          std::fprintf(stderr, "results differ: \"%s\" mode %d max %d\n", qPrintable(q.phrase), q.mode, maxResults);
        }
      }
    const bench::Figures all = bench::figures(cachedAll), first = bench::figures(cached50);
    std::printf(
        "run %d, with the text cache: every row median %.0f ms, p95 %.0f ms, max %.0f ms; "
        "MaxResults 50 median %.0f ms, max %.0f ms (target < 300 ms)\n",
        run, all.median, all.p95, all.max, first.median, first.max);
  }
  // The notices are those of all searches together: the first one, the plain scans and the three
  // cached runs.
  std::printf("%d result differences between the plain scan and the text cache; %d notices of MaxResults\n",
              differences, boxes->shown);
  // Only differing results make the benchmark fail; a missed time target shows in the printed
  // figures alone.
  return differences == 0 ? 0 : 1;
}
