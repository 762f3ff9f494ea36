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
#include "contacts/fulltext/vm_fts_controller.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"
#include "platform/ui/message_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmora;

namespace {

constexpr int kAddresses = 10000;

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

QString words(QRandomGenerator& random, int bytes) {
  QString text;
  while (text.size() < bytes) {
    text += QString::fromUtf8(kWords[random.bounded(kWordCount)]);
    // Now and then a rare word, so that some searches have few hits.
    if (random.bounded(200) == 0) text += QStringLiteral(" Seltenwort%1").arg(random.bounded(500));
    text += random.bounded(12) == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
  }
  return text;
}

// The RTF of a text: a formatted paragraph, umlauts as escapes.
QByteArray rtfOf(const QString& text) {
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Notiz:} ";
  for (const char c : text::toCp1252(text)) {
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

void fillContacts(db::Connection& connection, int count) {
  bench::fillAddresses(connection, kAddresses);
  db::Transaction work(connection);
  db::Statement insert(work, QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTDATUM, KONTAKTART, GRUND, "
                                            "KONTAKTINHALT) values (?, current_date, ?, ?, ?)"));
  const char* kinds[] = {"Telefonat", "Besuch", "Brief", "Fax", "EMail", "Info", "Dokument(e)"};
  QRandomGenerator random(4711);
  for (int i = 0; i < count; ++i) {
    const int kind = random.bounded(10);
    QByteArray body;
    if (kind < 7)
      body = text::toCp1252(words(random, 100 + random.bounded(500)));
    else if (kind < 9)
      body = rtfOf(words(random, 700 + random.bounded(600)));
    else
      body = text::toCp1252(words(random, 5000 + random.bounded(15000)));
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
  ui::ModalResult show(ui::MessageKind, const QString&, const QString&, ui::Buttons, ui::Button) override {
    ++shown;
    return ui::mrOk;
  }
  int shown = 0;
};

struct Query {
  QString phrase;
  int mode;
};

}  // namespace

int main(int argc, char** argv) {
  bench::BenchHome home;
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_fulltext <cache folder> [contacts]\n");
    return 2;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
  home.install();
  const QString cacheFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(cacheFolder);
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("fulltext-%1.fdb").arg(count));
  if (!bench::ensureTenant(cached, bench::benchAdministrator(), [&](db::Connection& c) { fillContacts(c, count); }))
    return 1;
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
    const int modes = contacts::fts::phraseWordCount(text) > 1 ? 6 : 2;
    for (int mode = 0; mode < modes; ++mode) queries.push_back({text, mode});
  }

  contacts::vmFTSController controller;
  controller.setTransaction(&transaction);
  controller.SelectSQL = contacts::fts::contactSelect();
  controller.VersionField = QString::fromLatin1(contacts::fts::kVersionField);
  contacts::SearchTextCache cache;
  const auto search = [&](const Query& q, contacts::SearchTextCache* withCache, int maxResults) {
    controller.setKeywords(
        contacts::fts::keywordMode(q.phrase, contacts::fts::phraseWordCount(q.phrase), q.mode).keywords);
    controller.setTextCache(withCache);
    controller.MaxResults = maxResults;
    controller.Search(QStringLiteral("KONTAKTINHALT"), QStringLiteral("KONTAKT_ID"), QStringLiteral("ADRESS_ID"),
                      QStringLiteral("GRUND"), QStringLiteral("firma"), QStringLiteral("firma2"));
    return contacts::describeResults(controller.RecordResults());
  };

  QElapsedTimer timer;
  timer.start();
  search(queries.front(), &cache, 0);
  std::printf("cache filled by the first search: %.0f ms, %lld rows, %.1f MB of text\n", bench::msSince(timer),
              static_cast<long long>(cache.rowCount()), double(cache.textBytes()) / 1e6);

  int differences = 0;
  for (int run = 1; run <= 3; ++run) {
    std::vector<double> plain, cached50, cachedAll;
    for (const Query& q : queries) {
      for (const int maxResults : {50, 0}) {
        timer.restart();
        const QString expected = search(q, nullptr, maxResults);
        const double plainMs = bench::msSince(timer);
        const int records = controller.RecordResults().Count();
        timer.restart();
        const QString fast = search(q, &cache, maxResults);
        (maxResults == 0 ? cachedAll : cached50).push_back(bench::msSince(timer));
        if (maxResults == 0) plain.push_back(plainMs);
        if (fast != expected) {
          ++differences;
          std::fprintf(stderr, "results differ: \"%s\" mode %d max %d\n", qPrintable(q.phrase), q.mode, maxResults);
        }
        if (run == 1 && maxResults == 0)
          std::printf("  \"%s\" mode %d: %d records, plain %.0f ms\n", qPrintable(q.phrase), q.mode, records, plainMs);
      }
    }
    const bench::Figures p = bench::figures(plain), all = bench::figures(cachedAll), first = bench::figures(cached50);
    std::printf(
        "run %d, %zu searches over %d contacts: plain scan of every row median %.0f ms, max %.0f ms; "
        "with the text cache, every row: median %.0f ms, p95 %.0f ms, max %.0f ms; "
        "with the text cache, MaxResults 50: median %.0f ms, max %.0f ms (target < 300 ms)\n",
        run, queries.size(), count, p.median, p.max, all.median, all.p95, all.max, first.median, first.max);
  }
  std::printf("%d result differences between the plain scan and the text cache; %d notices of MaxResults\n",
              differences, boxes->shown);
  return differences == 0 ? 0 : 1;
}
