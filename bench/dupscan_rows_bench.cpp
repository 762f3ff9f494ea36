// Where the duplicate check's time goes, per candidate row, on a generated
// tenant (cached as bench_dupscan caches it): for each probe of a set the
// candidate statement runs through an open connection record's cursor four
// times, each doing a little more of the check's work per row:
//
//   fetch    the rows fetched, nothing read from them;
//   decode   and the five columns read as the check reads them;
//   score    and every row scored against the probe;
//   check    the whole check (CheckThroughRecord, threshold above the scale).
//
// Prints per stage the median and 95th percentile per probe and the time
// per row over all probes, the rows per probe, and the optimizer's plan of
// the candidate statement. Every stage runs once untimed first, so the
// pages are warm.
//
//   bench_dupscan_rows <cache folder> [addresses] [set: generated | no postcode | no street]
#include "bench/address_tenant.h"
#include "bench/bench_figures.h"
#include "bench/bench_tenant.h"
#include "bench/dupscan_probes.h"
#include "dupscan/check/dupscan_check.h"
#include "dupscan/core/candidate_patterns.h"
#include "dupscan/core/fuzzy_address.h"
#include "dupscan/exports/connection_record.h"
#include "dupscan/pipeline/data_cursor.h"
#include "dupscan/pipeline/data_pipeline.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace velmora;
using dupscan::TDubFields;

namespace {

enum class Stage { Fetch, Decode, Score };

volatile int scoreSink = 0;  // keeps the scoring from being optimized away

// Runs the candidate statement for the probe and does the stage's work on
// every row; the number of rows.
int runStage(dupscan::TDataCursor& cursor, const TDubFields& probe, Stage stage) {
  const auto patterns = dupscan::BuildCandidatePatterns(probe.ValStr, probe.ValPLZ, probe.ValOrt);
  cursor.SetSQL(QString::fromLatin1(dupscan::CandidateQuerySql()));
  dupscan::BindCandidateParameters(cursor, dupscan::BuildCandidateParameters(patterns));
  cursor.Open();
  int rows = 0;
  while (cursor.Next()) {
    ++rows;
    if (stage == Stage::Fetch) continue;
    TDubFields row;
    row.ValFirma = cursor.AsString(0);
    row.ValFirma2 = cursor.AsString(1);
    row.ValStr = cursor.AsString(2);
    row.ValPLZ = cursor.AsString(3);
    row.ValOrt = cursor.AsString(4);
    if (stage == Stage::Score) scoreSink = scoreSink + dupscan::TFuzzyAddress(probe, row).TotalScore();
  }
  cursor.Close();
  return rows;
}

void checkOnce(TDubConnectionInfo* record, const TDubFields& p) {
  dupscan::RecordCheck request{p.ValFirma.constData(), p.ValFirma2.constData(), p.ValStr.constData(),
                               p.ValPLZ.constData(), p.ValOrt.constData()};
  request.threshold = 331;
  dupscan::CheckThroughRecord(record, request, {});
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_dupscan_rows <cache folder> [addresses] [set]\n");
    return 2;
  }
  db::configureEmbeddedEngine(bench::installedFile(QStringLiteral("firebird")));
  const int size = argc > 2 ? std::atoi(argv[2]) : 1000000;
  const char* setName = argc > 3 ? argv[3] : "no postcode";
  const std::vector<TDubFields> addresses = bench::generatedAddresses(size);
  const QString path = bench::ensureAddressTenant(QString::fromLocal8Bit(argv[1]), addresses);
  if (path.isEmpty()) return 1;
  const QByteArray tenant = path.toLocal8Bit();
  TDubConnectionInfo* record = dupscan::OpenConnectionRecord(tenant.constData());
  if (!record) return 1;

  const bench::ProbeSet* set = nullptr;
  const std::vector<bench::ProbeSet> sets = bench::dupscanProbeSets(addresses);
  for (const bench::ProbeSet& s : sets)
    if (std::strcmp(s.name, setName) == 0) set = &s;
  if (!set) {
    std::fprintf(stderr, "no probe set \"%s\"\n", setName);
    return 2;
  }
  {
    db::Statement statement(record->connection->transaction(), QString::fromLatin1(dupscan::CandidateQuerySql()));
    std::printf("plan:\n%s\n\n", qPrintable(statement.plan()));
  }

  const std::vector<TDubFields>& probes = set->probes;
  std::vector<double> rows(probes.size());
  // run gives the rows of the probe, or -1 when it does not count them.
  const auto timeStage = [&](const char* what, const std::function<int(const TDubFields&)>& run) {
    for (const TDubFields& p : probes) run(p);  // warm
    std::vector<double> ms;
    double total = 0, totalRows = 0;
    for (std::size_t i = 0; i < probes.size(); ++i) {
      QElapsedTimer timer;
      timer.start();
      const int n = run(probes[i]);
      ms.push_back(bench::msSince(timer));
      total += ms.back();
      if (n >= 0) rows[i] = n;
      totalRows += rows[i];
    }
    const bench::Figures f = bench::figures(ms);
    std::printf("%-7s median %8.3f ms  p95 %8.3f ms  max %8.3f ms  %6.3f us per row\n", what, f.median, f.p95, f.max,
                totalRows > 0 ? total * 1000 / totalRows : 0.0);
    std::fflush(stdout);
  };
  dupscan::TDataCursor& cursor = *record->cursor;
  timeStage("fetch", [&](const TDubFields& p) { return runStage(cursor, p, Stage::Fetch); });
  timeStage("decode", [&](const TDubFields& p) { return runStage(cursor, p, Stage::Decode); });
  timeStage("score", [&](const TDubFields& p) { return runStage(cursor, p, Stage::Score); });
  timeStage("check", [&](const TDubFields& p) {
    checkOnce(record, p);
    return -1;
  });
  const bench::Figures r = bench::figures(rows);
  std::printf("%d addresses, set \"%s\": rows per probe median %.0f, p95 %.0f, max %.0f\n", size, set->name, r.median,
              r.p95, r.max);
  dupscan::CloseConnectionRecord(record);
  return 0;
}
