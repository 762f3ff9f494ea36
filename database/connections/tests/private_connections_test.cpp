#include "core/log/log_file.h"
#include "database/connections/prepared_tenant.h"
#include "database/connections/velm_data_thread.h"
#include "database/connections/velm_database.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/cursor.h"
#include "platform/db/fault_injector.h"
#include "platform/db/statement.h"
#include "platform/db/testing/query_rows.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace velmora::database {
namespace {

QString consoleLog() {
  return QString::fromUtf8(velmora::testing::readFile(core::logFilePath(QStringLiteral("C:\\velmora.log"))));
}

using db::testing::firstValue;

// A worker that runs a job on its connection and hands the result to the
// main thread.
class JobThread : public StdVelmDataThread {
 public:
  using Job = std::function<qint64(StdVelmDataBase&)>;
  JobThread(db::ConnectionPool& pool, Job job) : StdVelmDataThread(nullptr, pool), job_(std::move(job)) {}

  bool executed = false;
  qint64 result = 0;
  QThread* resultThread = nullptr;

 protected:
  void Execute(StdVelmDataBase& data) override {
    executed = true;
    const qint64 value = job_(data);
    runOnMainThread([this, value] {
      result = value;
      resultThread = QThread::currentThread();
    });
  }

 private:
  Job job_;
};

class PrivateConnections : public ::testing::Test {
 protected:
  void SetUp() override {
    setPreparedTenant(tenant.params());
    session = tenant.connect();
  }
  void TearDown() override { clearPreparedTenant(); }

  // Starts the threads, waits for them and delivers their queued calls.
  static void runAll(const std::vector<std::unique_ptr<JobThread>>& threads) {
    for (const auto& t : threads) t->start();
    for (const auto& t : threads) t->wait();
    QCoreApplication::processEvents();
  }

  // Inserts a row marked with the physical connection; returns its id.
  static qint64 insertMarkedRow(StdVelmDataBase& data) {
    db::Statement insert(*data.Transaction,
                         QStringLiteral("INSERT INTO KVRKEY (VERSIONINFO) VALUES (CURRENT_CONNECTION)"));
    insert.execute();
    return firstValue(*data.Transaction, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt64();
  }

  database::testing::TempTenant tenant;
  db::Connection session;
  db::ConnectionPool pool{2};
};

TEST_F(PrivateConnections, BeforeATenantIsPreparedTheConnectionStaysClosedAndTheReasonIsLogged) {
  clearPreparedTenant();
  TvelmDatabase database(pool);
  EXPECT_FALSE(database.connected());
  EXPECT_EQ(database.Database(), nullptr);
  EXPECT_EQ(database.Transaction(), nullptr);
  EXPECT_TRUE(consoleLog().contains(
      QStringLiteral("EXCEPTION:AUTOHANDLE:COMPONENT=TvelmDatabase.Create;:ERROR=No prepared connection info found! "
                     "RefreshSystemDatabase.")))
      << consoleLog().toStdString();
}

TEST_F(PrivateConnections, APrivateConnectionCommitsAtOnceAndGivesItsConnectionBack) {
  qint64 first = 0;
  {
    TvelmDatabase database(pool);
    ASSERT_TRUE(database.connected());
    db::Statement(*database.Transaction(), QStringLiteral("UPDATE KVRKEY SET VERSIONINFO = '3902'")).execute();
    first =
        firstValue(*database.Transaction(), QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt64();

    db::Transaction other(session);
    EXPECT_EQ(firstValue(other, QStringLiteral("SELECT VERSIONINFO FROM KVRKEY")).toString(), QStringLiteral("3902"))
        << "committed while the private connection is still open";
  }
  EXPECT_EQ(pool.idleCount(), 1);

  TvelmDatabase second(pool);
  ASSERT_TRUE(second.connected());
  EXPECT_EQ(firstValue(*second.Transaction(), QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt64(),
            first);
  EXPECT_EQ(pool.idleCount(), 0);
}

TEST_F(PrivateConnections, WorkerThreadsUseConnectionsOfTheirOwnAndTheNextWorkersReuseThem) {
  std::vector<std::unique_ptr<JobThread>> firstRound;
  for (int i = 0; i < 3; ++i) firstRound.push_back(std::make_unique<JobThread>(pool, insertMarkedRow));
  runAll(firstRound);

  std::set<qint64> used;
  for (const auto& t : firstRound) {
    EXPECT_EQ(t->resultThread, QCoreApplication::instance()->thread()) << "results arrive on the main thread";
    used.insert(t->result);
  }
  EXPECT_EQ(used.size(), 3u) << "three simultaneous workers, three connections";
  EXPECT_EQ(pool.idleCount(), 2);

  std::vector<std::unique_ptr<JobThread>> secondRound;
  secondRound.push_back(std::make_unique<JobThread>(pool, insertMarkedRow));
  runAll(secondRound);
  EXPECT_TRUE(used.count(secondRound[0]->result)) << "the pooled physical connection is reused";

  db::Transaction check(session);
  EXPECT_EQ(firstValue(check, QStringLiteral("SELECT COUNT(*) FROM KVRKEY")).toInt(), 1 + 4);
}

TEST_F(PrivateConnections, AWorkersFailureIsReportedOnTheMainThreadAndItsConnectionGoesBack) {
  JobThread worker(pool, [](StdVelmDataBase& data) -> qint64 {
    db::Statement(*data.Transaction, QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")).execute();
    return 0;
  });
  QString reported;
  QThread* reportThread = nullptr;
  QObject::connect(&worker, &StdVelmDataThread::Failed, [&](const QString& message) {
    reported = message;
    reportThread = QThread::currentThread();
  });
  worker.start();
  worker.wait();
  QCoreApplication::processEvents();

  EXPECT_TRUE(reported.contains(QStringLiteral("NO_SUCH_TABLE"))) << reported.toStdString();
  EXPECT_EQ(reportThread, QCoreApplication::instance()->thread());
  EXPECT_TRUE(consoleLog().contains(QStringLiteral("COMPONENT=StdVelmDataThread.Execute:ERROR=")));
  EXPECT_EQ(pool.idleCount(), 1);
}

TEST_F(PrivateConnections, AWorkerWithoutAPreparedTenantReportsIt) {
  clearPreparedTenant();
  JobThread worker(pool, insertMarkedRow);
  QString reported;
  QObject::connect(&worker, &StdVelmDataThread::Failed, [&](const QString& message) { reported = message; });
  worker.start();
  worker.wait();
  QCoreApplication::processEvents();
  EXPECT_EQ(reported, QStringLiteral("No prepared connection info found! RefreshSystemDatabase."));
  EXPECT_FALSE(worker.executed);
}

TEST_F(PrivateConnections, AWorkerStoppedBeforeItRunsMakesNoConnection) {
  const int attachments = db::FaultInjector::openHandles().attachments;
  JobThread worker(pool, insertMarkedRow);
  worker.Terminate();
  worker.start();
  worker.wait();
  EXPECT_FALSE(worker.executed);
  EXPECT_EQ(db::FaultInjector::openHandles().attachments, attachments);
  EXPECT_EQ(pool.idleCount(), 0);
}

}  // namespace
}  // namespace velmora::database
