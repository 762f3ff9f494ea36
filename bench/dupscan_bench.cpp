// Time of one duplicate check with an open connection record, on generated
// tenants of 10 000, 100 000 and 1 000 000 addresses: the prepared, indexed
// candidate statement (CheckDubletteEx) against the full scan with the
// patterns pasted in as literals. The tenants are cached in the folder given
// on the command line, since building the large one takes long.
//
//   bench_dupscan <cache folder> [sizes ...]
#include "bench/bench_tenant.h"
#include "dupscan/core/candidate_patterns.h"
#include "dupscan/core/fuzzy_address.h"
#include "dupscan/exports/dupscan_exports.h"
#include "dupscan/testing/address_generator.h"
#include "dupscan/testing/address_inserter.h"
#include "dupscan/testing/literal_query.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;
using dupscan::TDubFields;

namespace {

std::vector<TDubFields> generated(int count) {
  dupscan::testing::AddressGenerator generator(42);
  std::vector<TDubFields> all;
  all.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) all.push_back(generator.next());
  return all;
}

// The indexes on ADRESSE that are not constraints: kept inactive during the
// load and built once at the end, which is much faster than keeping them up
// row by row.
const char* const kAddressIndexes[] = {"ADRESSE_KDNR",          "ADRESSE_SERVICENUMMER", "ADRESSE_TELEFONAKTION",
                                       "ADRESSE_FIRMA",         "ADRESSE_UPPER_STRASSE", "ADRESSE_UPPER_PLZ",
                                       "ADRESSE_UPPER_ORT",     "ADRESSE_UPPER_PLZ_STRASSE"};

void setAddressIndexes(db::Connection& connection, const char* state) {
  for (const char* index : kAddressIndexes) {
    db::Transaction transaction(connection);
    db::Statement(transaction, QStringLiteral("ALTER INDEX %1 %2").arg(QLatin1String(index), QLatin1String(state)))
        .execute();
    transaction.commit();
  }
}

// The generated addresses with ADRESSE's own indexes built once at the end.
void loadAddresses(db::Connection& connection, const std::vector<TDubFields>& addresses) {
  QElapsedTimer timer;
  timer.start();
  setAddressIndexes(connection, "INACTIVE");
  dupscan::testing::InsertAddresses(connection, addresses);
  const double loaded = double(timer.elapsed()) / 1000.0;
  setAddressIndexes(connection, "ACTIVE");
  std::printf("# %zu addresses: load %.1f s, indexes %.1f s\n", addresses.size(), loaded,
              double(timer.elapsed()) / 1000.0 - loaded);
}

volatile int scoreSink = 0;  // keeps the scoring of the literal check from being optimized away

// One check the literal way: the SQL text built from the address, prepared
// and run as a full scan, every row scored. Gives the number of candidates.
int literalCheck(db::Transaction& transaction, const TDubFields& probe) {
  const auto patterns = dupscan::BuildCandidatePatterns(probe.ValStr, probe.ValPLZ, probe.ValOrt);
  QByteArray sql = dupscan::testing::LiteralCandidateQuery(patterns);
  sql.chop(1);
  db::Statement statement(transaction, text::fromCp1252(sql));
  db::Cursor rows = statement.openCursor();
  int candidates = 0;
  while (rows.fetch()) {
    TDubFields row;
    row.ValFirma = text::toCp1252(rows.value(0).toString());
    row.ValFirma2 = text::toCp1252(rows.value(1).toString());
    row.ValStr = text::toCp1252(rows.value(2).toString());
    row.ValPLZ = text::toCp1252(rows.value(3).toString());
    row.ValOrt = text::toCp1252(rows.value(4).toString());
    dupscan::TFuzzyAddress pair(probe, row);
    scoreSink = pair.TotalScore();
    ++candidates;
  }
  return candidates;
}

struct Figures { double median, p95; };

Figures figures(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // no dialog comes up: the threshold is above the scale
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_dupscan <cache folder> [sizes ...]\n");
    return 2;
  }
  db::configureEmbeddedEngine(bench::installedFile(QStringLiteral("firebird")));
  const QString cache = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(cache);
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};

  std::printf("%10s %12s %12s %6s %12s %12s %6s %8s %11s\n", "addresses", "indexed-med", "indexed-p95", "runs",
              "literal-med", "literal-p95", "runs", "ratio", "candidates");
  for (int size : sizes) {
    const std::vector<TDubFields> addresses = generated(size);
    const QString path = cache + QStringLiteral("/dupscan-%1.fdb").arg(size);
    const database::TFirstAdministrator administrator{QStringLiteral("Bench"), QString(), QStringLiteral("bench")};
    if (!bench::ensureTenant(path, administrator, [&](db::Connection& c) { loadAddresses(c, addresses); }))
      return 1;

    // Probes: typed-again variants of stored addresses that have a postcode.
    dupscan::testing::AddressGenerator variants(5);
    std::vector<TDubFields> probes;
    for (std::size_t i = 0; probes.size() < 200; i = (i + 7919) % addresses.size())
      if (!addresses[i].ValPLZ.isEmpty()) {
        TDubFields probe = variants.variant(addresses[i]);
        if (probe.ValPLZ.isEmpty()) probe.ValPLZ = addresses[i].ValPLZ;
        probes.push_back(probe);
      }

    TDubConnectionInfo* info = CreateConnectionInfo(path.toLocal8Bit().constData());
    if (!info) return 1;
    std::vector<double> indexed;
    for (const TDubFields& p : probes) {
      QElapsedTimer timer;
      timer.start();
      // A threshold above the scale: every candidate is scored, no dialog.
      CheckDubletteEx(info, p.ValFirma.constData(), p.ValFirma2.constData(), p.ValStr.constData(),
                      p.ValPLZ.constData(), p.ValOrt.constData(), 331, 0);
      indexed.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    CloseConnectionInfo(info);

    db::ConnectionParams params;
    params.database = path;
    db::Connection connection(params);
    connection.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    db::Transaction transaction(connection, options);
    std::vector<double> literal;
    long candidateRows = 0;
    const std::size_t literalRuns = size >= 1000000 ? 20 : size >= 100000 ? 50 : probes.size();
    for (std::size_t i = 0; i < literalRuns; ++i) {
      QElapsedTimer timer;
      timer.start();
      candidateRows += literalCheck(transaction, probes[i]);
      literal.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const Figures fast = figures(indexed);
    const Figures slow = figures(literal);
    std::printf("%10d %9.3f ms %9.3f ms %6zu %9.3f ms %9.3f ms %6zu %7.1fx %11.1f\n", size, fast.median, fast.p95,
                indexed.size(), slow.median, slow.p95, literal.size(), slow.median / fast.median,
                double(candidateRows) / double(literal.size()));
    std::fflush(stdout);
  }
  return 0;
}
