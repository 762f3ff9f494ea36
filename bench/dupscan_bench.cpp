// The duplicate check on generated tenants of 10 000, 100 000 and 1 000 000
// addresses (cached in the folder given on the command line, since building
// the large one takes long), with three probe sets of 200 addresses typed
// again (AddressGenerator::variant of stored ones): as generated (a sixth
// without postcode), without postcode, and without street. For each set:
//
//   check    CheckDubletteEx through one open connection record, after a
//            pass through the same record that warms its attachment's pages;
//   literal  the query of the check with the patterns pasted in as literals,
//            run as the engine plans it, every row scored;
//   same     the rows and scores the check collects (through the record layer
//            with a threshold below every score) compared with the literal
//            query's, probe by probe; any difference fails the bench;
//   rows     how many rows the literal query gives (median, p95, maximum).
//
// The threshold of the timed checks is above the scale: every candidate is
// scored and no dialog comes up. Then the save path's check: per probe of the
// first set a record is created, checked through and closed again, as the
// address card does on every save, timed as one beside the open record. At
// the end the growth of the check's median between the sizes.
//
//   bench_dupscan <cache folder> [sizes ...]
#include "bench/address_tenant.h"
#include "bench/bench_figures.h"
#include "bench/bench_tenant.h"
#include "bench/dupscan_probes.h"
#include "dupscan/core/candidate_patterns.h"
#include "dupscan/core/fuzzy_address.h"
#include "dupscan/exports/connection_record.h"
#include "dupscan/exports/dupscan_exports.h"
#include "dupscan/testing/literal_query.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

using namespace velmora;
using dupscan::TDubFields;

namespace {

using bench::Figures;
using bench::figures;
using bench::msSince;

// A candidate as the check reports it: the five texts and the score.
struct ScoredRow {
  QByteArray firma, firma2, strasse, plz, ort;
  int score = 0;
  friend bool operator==(const ScoredRow&, const ScoredRow&) = default;
};

ScoredRow scored(const TDubFields& row, int score) {
  return {row.ValFirma, row.ValFirma2, row.ValStr, row.ValPLZ, row.ValOrt, score};
}

// The check the literal way: the SQL text built from the address, prepared
// and run, every row scored against the new address.
std::vector<ScoredRow> literalCheck(db::Transaction& transaction, const TDubFields& probe) {
  const auto patterns = dupscan::BuildCandidatePatterns(probe.ValStr, probe.ValPLZ, probe.ValOrt);
  QByteArray sql = dupscan::testing::LiteralCandidateQuery(patterns);
  sql.chop(1);
  db::Statement statement(transaction, text::fromCp1252(sql));
  db::Cursor rows = statement.openCursor();
  std::vector<ScoredRow> result;
  while (rows.fetch()) {
    TDubFields row;
    QByteArray* columns[] = {&row.ValFirma, &row.ValFirma2, &row.ValStr, &row.ValPLZ, &row.ValOrt};
    for (int i = 0; i < 5; ++i)
      if (!rows.isNull(i)) *columns[i] = text::toCp1252(rows.value(i).toString());
    dupscan::TFuzzyAddress pair(probe, row);
    const int score = pair.TotalScore();
    result.push_back(scored(pair.candidate(), score));
  }
  return result;
}

// What the check collects with a threshold below every score: every row of
// its candidate statement with its score, in the order read.
std::vector<ScoredRow> checkedRows(TDubConnectionInfo* record, const TDubFields& probe) {
  std::vector<ScoredRow> rows;
  dupscan::RecordCheck request{probe.ValFirma.constData(), probe.ValFirma2.constData(), probe.ValStr.constData(),
                               probe.ValPLZ.constData(), probe.ValOrt.constData()};
  request.threshold = INT_MIN;
  const auto collect = [&rows](const TDubFields&, const std::vector<TDubFields>& candidates, bool,
                               dupscan::StoredDecision&) {
    for (const TDubFields& c : candidates) rows.push_back(scored(c, c.Score));
    return true;
  };
  if (dupscan::CheckThroughRecord(record, request, collect) == dupscan::dcrError)
    rows.push_back({"(Fehler der Prüfung)", {}, {}, {}, {}, -1});
  return rows;
}

// One CheckDubletteEx with a threshold above the scale.
void timedCheck(TDubConnectionInfo* info, const TDubFields& p) {
  CheckDubletteEx(info, p.ValFirma.constData(), p.ValFirma2.constData(), p.ValStr.constData(), p.ValPLZ.constData(),
                  p.ValOrt.constData(), 331, 0);
}

void printDifference(const TDubFields& probe, const std::vector<ScoredRow>& literal,
                     const std::vector<ScoredRow>& checked) {
  std::fprintf(stderr, "DIFFERENT: %s | %s | %s: literal %zu rows, check %zu rows\n", probe.ValStr.constData(),
               probe.ValPLZ.constData(), probe.ValOrt.constData(), literal.size(), checked.size());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // no dialog comes up: the threshold is above the scale
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_dupscan <cache folder> [sizes ...]\n");
    return 2;
  }
  db::configureEmbeddedEngine(bench::installedFile(QStringLiteral("firebird")));
  const QString cache = QString::fromLocal8Bit(argv[1]);
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};

  bool allSame = true;
  std::map<std::string, std::vector<std::pair<int, double>>> medians;  // set -> (size, check median)
  std::printf("%9s %-11s %11s %11s %11s %11s %7s %8s %8s %8s %8s\n", "addresses", "set", "check-med", "check-p95",
              "literal-med", "literal-p95", "ratio", "rows-med", "rows-p95", "rows-max", "same");
  for (int size : sizes) {
    const std::vector<TDubFields> addresses = bench::generatedAddresses(size);
    const QString path = bench::ensureAddressTenant(cache, addresses);
    if (path.isEmpty()) return 1;
    const QByteArray tenant = path.toLocal8Bit();

    db::ConnectionParams params;
    params.database = path;
    db::Connection connection(params);
    connection.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    db::Transaction transaction(connection, options);
    TDubConnectionInfo* compared = dupscan::OpenConnectionRecord(tenant.constData());
    TDubConnectionInfo* info = CreateConnectionInfo(tenant.constData());
    if (!info || !compared) return 1;

    const std::vector<bench::ProbeSet> sets = bench::dupscanProbeSets(addresses);
    for (const bench::ProbeSet& set : sets) {
      for (const TDubFields& p : set.probes) timedCheck(info, p);  // warms the record's pages
      std::vector<double> checks;
      for (const TDubFields& p : set.probes) {
        QElapsedTimer timer;
        timer.start();
        timedCheck(info, p);
        checks.push_back(msSince(timer));
      }
      std::vector<double> literal, rows;
      int same = 0;
      for (const TDubFields& p : set.probes) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<ScoredRow> expected = literalCheck(transaction, p);
        literal.push_back(msSince(timer));
        rows.push_back(double(expected.size()));
        const std::vector<ScoredRow> got = checkedRows(compared, p);
        if (got == expected)
          ++same;
        else
          printDifference(p, expected, got);
      }
      allSame = allSame && same == int(set.probes.size());
      const Figures fast = figures(checks), slow = figures(literal), counts = figures(rows);
      medians[set.name].push_back({size, fast.median});
      std::printf("%9d %-11s %8.3f ms %8.3f ms %8.3f ms %8.3f ms %6.1fx %8.0f %8.0f %8.0f %4d/%zu\n", size, set.name,
                  fast.median, fast.p95, slow.median, slow.p95, slow.median / fast.median, counts.median, counts.p95,
                  counts.max, same, set.probes.size());
      std::fflush(stdout);
    }

    // The save path: a record of its own for every check.
    const std::vector<TDubFields>& savePath = sets.front().probes;
    std::vector<double> persistent, created;
    for (const TDubFields& p : savePath) {
      QElapsedTimer timer;
      timer.start();
      timedCheck(info, p);
      persistent.push_back(msSince(timer));
    }
    CloseConnectionInfo(info);
    for (const TDubFields& p : savePath) {
      QElapsedTimer timer;
      timer.start();
      TDubConnectionInfo* record = CreateConnectionInfo(tenant.constData());
      timedCheck(record, p);
      CloseConnectionInfo(record);
      created.push_back(msSince(timer));
    }
    dupscan::CloseConnectionRecord(compared);
    const Figures open = figures(persistent), each = figures(created);
    std::printf(
        "%9d save path (create, check, close): median %.3f ms, p95 %.3f ms; open record: median %.3f ms, "
        "p95 %.3f ms\n",
        size, each.median, each.p95, open.median, open.p95);
    std::fflush(stdout);
  }

  // Growth: t ~ N^k between consecutive sizes.
  for (const auto& [set, points] : medians)
    for (std::size_t i = 1; i < points.size(); ++i)
      std::printf("growth %-11s %8d -> %8d: N^%.2f\n", set.c_str(), points[i - 1].first, points[i].first,
                  std::log(points[i].second / points[i - 1].second) /
                      std::log(double(points[i].first) / double(points[i - 1].first)));
  if (!allSame) std::printf("FAILED: the check and the literal query differ\n");
  return allSame ? 0 : 1;
}
