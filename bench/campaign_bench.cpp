// A phone campaign over 10 000 addresses of the generated tenant of
// 1 000 000 addresses (a copy of the cached file, so the cache stays as
// generated): the assistant's worker TTelefonaktion on a copy of the list
// window's table, without the override ("Nein"). Every 5th address of the
// list is in another campaign, every 7th excluded from lists. Per run the
// addresses are set back first (not timed); the time runs from the start of
// the worker until it finished, the progress callback called once per row
// on the main thread as in the assistant. After each run the addresses'
// TELEFONAKTION must be what the rule gives row by row; the bench fails
// when one differs. With "--row-by-row" one more run with batches of one
// address (a statement and a commit per row) shows what the batching saves.
//
//   bench_campaign [cache folder] [addresses] [runs] [batch size] [--row-by-row]
#include "bench/bench_figures.h"
#include "bench/bench_tenant.h"
#include "contacts/campaigns/campaign_eligibility.h"
#include "contacts/campaigns/list_manipulator.h"
#include "database/connections/prepared_tenant.h"
#include "platform/db/connection.h"
#include "platform/db/connection_pool.h"
#include "platform/db/cursor.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace velmora;

namespace {

constexpr int kCampaign = 8;
constexpr int kOtherCampaign = 7;

// The list: every step-th address, its lock and campaign set as the bench
// wants them, committed.
void resetList(db::Connection& connection, int step) {
  db::Transaction transaction(connection);
  db::Statement reset(transaction,
                      QStringLiteral("UPDATE ADRESSE SET "
                                     "SPERRE_AUTHORITY = CASE WHEN MOD(ADRESS_ID, :LOCKSTEP) = 1 THEN 1 "
                                     "ELSE 0 END, TELEFONAKTION = CASE WHEN MOD(ADRESS_ID, :OTHERSTEP) = 1 "
                                     "THEN :OTHER ELSE -1 END WHERE MOD(ADRESS_ID, :STEP) = 1"));
  reset.setParam(QStringLiteral("STEP"), step);
  reset.setParam(QStringLiteral("LOCKSTEP"), 7 * step);
  reset.setParam(QStringLiteral("OTHERSTEP"), 5 * step);
  reset.setParam(QStringLiteral("OTHER"), kOtherCampaign);
  reset.execute();
  db::Statement(transaction, QStringLiteral("UPDATE AKTION SET LISTART = 0")).execute();
  transaction.commit();
}

grid::MemTable readList(db::Connection& connection, int step) {
  grid::MemTable table({{QStringLiteral("ADRESS_ID"), {}, grid::ColumnKind::Integer},
                        {QStringLiteral("FIRMA"), {}},
                        {QStringLiteral("SPERRE_AUTHORITY"), {}, grid::ColumnKind::Integer},
                        {QStringLiteral("TELEFONAKTION"), {}, grid::ColumnKind::Integer}});
  db::Transaction transaction(connection);
  db::Statement select(transaction,
                       QStringLiteral("SELECT ADRESS_ID, FIRMA, SPERRE_AUTHORITY, TELEFONAKTION FROM ADRESSE "
                                      "WHERE MOD(ADRESS_ID, :STEP) = 1 ORDER BY ADRESS_ID"));
  select.setParam(QStringLiteral("STEP"), step);
  db::Cursor cursor = select.openCursor();
  while (cursor.fetch()) {
    const int row = table.appendRow();
    table.setInteger(row, 0, cursor.value(0).toInt64());
    table.setText(row, 1, cursor.value(1).toString());
    table.setInteger(row, 2, cursor.value(2).toInt64());
    table.setInteger(row, 3, cursor.value(3).toInt64());
  }
  return table;
}

// Addresses whose TELEFONAKTION is not what the rule, row by row, gives.
int differences(db::Connection& connection, const grid::MemTable& list, int step) {
  db::Transaction transaction(connection);
  db::Statement select(transaction, QStringLiteral("SELECT ADRESS_ID, TELEFONAKTION FROM ADRESSE "
                                                   "WHERE MOD(ADRESS_ID, :STEP) = 1 ORDER BY ADRESS_ID"));
  select.setParam(QStringLiteral("STEP"), step);
  db::Cursor cursor = select.openCursor();
  int row = 0;
  int wrong = 0;
  while (cursor.fetch()) {
    if (row >= list.rowCount() || cursor.value(0).toInt() != list.value(row, 0).toInt()) return -1;
    const bool taken = contacts::IsEligibleForCampaign(list.value(row, 2), list.value(row, 3), false);
    const int expected = taken ? kCampaign : list.value(row, 3).toInt();
    if (cursor.value(1).toInt() != expected) ++wrong;
    ++row;
  }
  return row == list.rowCount() ? wrong : -1;
}

// One campaign run; the milliseconds from the start until the worker ended.
double runCampaign(const grid::MemTable& list, int batchSize, contacts::ListWorkResult& result) {
  contacts::TTelefonaktion worker;
  worker.setAktionId(kCampaign);
  worker.setOverride(false);
  worker.setBatchSize(batchSize);
  worker.SetData(list);
  int progress = 0;
  worker.setProgress([&progress](bool& Continue) {
    ++progress;
    Continue = true;
  });
  QEventLoop loop;
  QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
  QElapsedTimer timer;
  timer.start();
  worker.start();
  loop.exec();
  const double ms = bench::msSince(timer);
  worker.wait();
  result = worker.result();
  if (progress != list.rowCount()) result.error = QStringLiteral("progress calls: %1").arg(progress);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bool rowByRow = false;
  std::vector<const char*> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--row-by-row") == 0)
      rowByRow = true;
    else
      args.push_back(argv[i]);
  }
  const QString cacheFolder = args.size() > 0 ? QString::fromLocal8Bit(args[0]) : QStringLiteral("/work/benchcache");
  const int addresses = args.size() > 1 ? std::atoi(args[1]) : 10000;
  const int runs = args.size() > 2 ? std::atoi(args[2]) : 3;
  const int batchSize = args.size() > 3 ? std::atoi(args[3]) : contacts::TListManipulator::kDefaultBatchSize;
  const QString cached = QDir(cacheFolder).filePath(QStringLiteral("dupscan-1000000.fdb"));
  if (!QFile::exists(cached)) {
    std::fprintf(stderr, "no cached tenant %s (bench_dupscan builds it)\n", qPrintable(cached));
    return 1;
  }
  QTemporaryDir folder;
  const QString copy = folder.filePath(QStringLiteral("campaign.fdb"));
  if (!QFile::copy(cached, copy)) {
    std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(cached), qPrintable(copy));
    return 1;
  }
  QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  db::configureEmbeddedEngine(bench::installedFile(QStringLiteral("firebird")));
  db::ConnectionParams params;
  params.database = copy;
  database::setPreparedTenant(params);

  int failures = 0;
  {
    db::Connection connection(params);
    connection.connect();
    {
      db::Transaction transaction(connection);
      db::Statement(transaction, QStringLiteral("DELETE FROM AKTION WHERE AKTION_ID IN (7, 8)")).execute();
      db::Statement(transaction, QStringLiteral("INSERT INTO AKTION (AKTION_ID, AKTION_NAME, LISTART) "
                                                "VALUES (7, 'Andere', 1)"))
          .execute();
      db::Statement(transaction, QStringLiteral("INSERT INTO AKTION (AKTION_ID, AKTION_NAME, LISTART) "
                                                "VALUES (8, 'Bench', 0)"))
          .execute();
      transaction.commit();
    }
    const int step = std::max(1, 1000000 / std::max(1, addresses));
    std::printf("campaign over every %d. address of 1 000 000, batches of %d\n", step, batchSize);

    std::vector<double> times;
    auto oneRun = [&](int rowsPerBatch, const char* label) {
      resetList(connection, step);
      const grid::MemTable list = readList(connection, step);
      contacts::ListWorkResult result;
      const double ms = runCampaign(list, rowsPerBatch, result);
      const int wrong = differences(connection, list, step);
      std::printf("%-12s %6d rows  %8.1f ms  changed %d  failures %lld  differences %d%s%s\n", label, list.rowCount(),
                  ms, result.rowsChanged, static_cast<long long>(result.failures.size()), wrong,
                  result.error.isEmpty() ? "" : "  error: ", qPrintable(result.error));
      if (wrong != 0 || !result.error.isEmpty() || !result.failures.isEmpty()) ++failures;
      return ms;
    };
    for (int run = 1; run <= runs; ++run) times.push_back(oneRun(batchSize, "batched"));
    const bench::Figures f = bench::figures(times);
    std::printf("batched: median %.1f ms, max %.1f ms over %d runs (target < 2000 ms)\n", f.median, f.max, runs);
    if (rowByRow) oneRun(1, "row by row");
  }
  db::ConnectionPool::instance().closeAll();
  database::clearPreparedTenant();
  if (failures > 0) std::printf("FAILED: %d run(s) differ from the row-by-row rule or failed\n", failures);
  return failures > 0 ? 1 : 0;
}
