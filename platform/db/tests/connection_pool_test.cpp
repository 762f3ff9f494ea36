#include "platform/db/connection_pool.h"

#include "db_fixture.h"
#include "platform/db/database_error.h"

#include <thread>

namespace velmora::db {
namespace {

class ConnectionPoolTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    exec({"create table work (worker integer, attachment_id bigint)"});
  }

  static std::int64_t attachmentId(Connection& c) {
    Transaction t(c);
    return scalar(t, QStringLiteral("select current_connection from rdb$database")).toInt64();
  }

  ConnectionPool pool{2};
};

TEST_F(ConnectionPoolTest, WorkerThreadsAcquireUseAndReleaseConnections) {
  std::vector<std::thread> workers;
  std::atomic<int> failures{0};
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&, w] {
      try {
        for (int round = 0; round < 3; ++round) {
          PooledConnection lease = pool.acquire(database.params());
          Transaction t(*lease, {.autoCommit = true});
          Statement insert(t, QStringLiteral("insert into work values (:w, current_connection)"));
          insert.setParam(QStringLiteral("w"), w);
          insert.execute();
        }
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        ++failures;
      }
    });
  }
  for (std::thread& t : workers) t.join();
  EXPECT_EQ(failures, 0);
  EXPECT_LE(pool.idleCount(), 2);

  Transaction t(connection);
  EXPECT_EQ(scalar(t, QStringLiteral("select count(*) from work")).toInt(), 12);
  // Twelve uses over at most four simultaneous connections: some were reused.
  EXPECT_LE(scalar(t, QStringLiteral("select count(distinct attachment_id) from work")).toInt(), 4 + 2);
}

TEST_F(ConnectionPoolTest, ReusesTheReleasedPhysicalConnectionCleaned) {
  std::int64_t first = 0;
  std::thread([&] {
    PooledConnection lease = pool.acquire(database.params());
    first = attachmentId(*lease);
    Transaction t(*lease);  // left open: the pool rolls it back
    Statement(t, QStringLiteral("insert into work values (1, 1)")).execute();
    lease.release();
  }).join();
  EXPECT_EQ(pool.idleCount(), 1);

  std::thread([&] {
    PooledConnection lease = pool.acquire(database.params());
    EXPECT_EQ(attachmentId(*lease), first);
    Transaction t(*lease);
    EXPECT_EQ(scalar(t, QStringLiteral("select count(*) from work")).toInt(), 0) << "not rolled back";
  }).join();

  // Other parameters get another connection.
  ConnectionParams otherUser = database.params();
  otherUser.user = QStringLiteral("KOLLEGE");
  PooledConnection lease = pool.acquire(otherUser);
  EXPECT_NE(attachmentId(*lease), first);
}

TEST_F(ConnectionPoolTest, ALeaseBelongsToTheThreadThatAcquiredIt) {
  PooledConnection lease = pool.acquire(database.params());
  bool raised = false;
  std::thread([&] {
    try {
      Transaction t(*lease);
      t.start();
    } catch (const DatabaseError&) {
      raised = true;
    }
  }).join();
  EXPECT_TRUE(raised);
}

// A statement kept with the connection outlives its lease, its transaction
// and the wait in the pool: the next user with the same text takes it over
// without a server call. Disconnecting frees it.
TEST_F(ConnectionPoolTest, AKeptStatementSurvivesTheLeaseAndIsTakenOverWithoutAServerCall) {
  exec({"insert into work values (1, 10)", "insert into work values (2, 20)"});
  const QString sql = QStringLiteral("select attachment_id from work where worker = :w");
  const auto firstRow = [](Statement& statement, int worker) {
    statement.setParam(QStringLiteral("w"), worker);
    Cursor rows = statement.openCursor();
    return rows.fetch() ? rows.value(0).toInt() : -1;
  };
  const HandleCounts before = FaultInjector::openHandles();
  {
    PooledConnection lease = pool.acquire(database.params());
    Transaction t(*lease);
    Statement statement(t, sql, Preparation::KeptWithConnection);
    EXPECT_EQ(firstRow(statement, 1), 10);
  }
  EXPECT_EQ(FaultInjector::openHandles().statements, before.statements + 1);
  {
    PooledConnection lease = pool.acquire(database.params());
    Transaction t(*lease);
    FaultInjector::failCall(1, {isc::networkError});
    Statement statement(t, sql, Preparation::KeptWithConnection);
    EXPECT_TRUE(FaultInjector::pending()) << "prepared again";
    FaultInjector::disarm();
    EXPECT_TRUE(statement.param(QStringLiteral("w")).isNull());
    EXPECT_EQ(firstRow(statement, 2), 20);
    // While it is out, another user of the text prepares a statement of its
    // own; only one of the two is kept afterwards.
    Statement second(t, sql, Preparation::KeptWithConnection);
    EXPECT_EQ(firstRow(second, 1), 10);
    Statement fresh(t, sql);
  }
  EXPECT_EQ(FaultInjector::openHandles().statements, before.statements + 1);
  pool.closeAll();
  EXPECT_EQ(FaultInjector::openHandles(), before);
}

// A read-only, read-committed transaction kept with the connection survives
// the lease and the wait in the pool: the next user with the same options
// goes on in the same server transaction, and it sees what another
// connection committed meanwhile. Other transactions end with their object.
TEST_F(ConnectionPoolTest, AKeptReadOnlyTransactionIsTakenOverAndSeesLaterCommits) {
  const TransactionOptions readOnly{.autoCommit = true, .readOnly = true};
  const auto currentTransaction = [](Transaction& t) {
    return scalar(t, QStringLiteral("select current_transaction from rdb$database")).toInt64();
  };
  const auto rows = [](Transaction& t) { return scalar(t, QStringLiteral("select count(*) from work")).toInt(); };
  const HandleCounts before = FaultInjector::openHandles();
  std::int64_t kept = 0;
  {
    PooledConnection lease = pool.acquire(database.params());
    Transaction t(*lease, readOnly, Keeping::KeptWithConnection);
    kept = currentTransaction(t);
    EXPECT_EQ(rows(t), 0);
  }
  EXPECT_EQ(FaultInjector::openHandles().transactions, before.transactions + 1);
  exec({"insert into work values (1, 10)"});
  {
    PooledConnection lease = pool.acquire(database.params());
    Transaction t(*lease, readOnly, Keeping::KeptWithConnection);
    EXPECT_EQ(currentTransaction(t), kept);
    EXPECT_EQ(rows(t), 1) << "read as of the first lease";
  }

  struct Case {
    const char* what;
    TransactionOptions options;
    Keeping keeping;
  };
  const Case notKept[] = {
      {"writable", {.autoCommit = true}, Keeping::KeptWithConnection},
      {"snapshot", {.isolation = Isolation::Snapshot, .readOnly = true}, Keeping::KeptWithConnection},
      {"fresh", readOnly, Keeping::Fresh},
  };
  for (const Case& c : notKept) {
    const HandleCounts idle = FaultInjector::openHandles();
    std::int64_t used = 0;
    {
      PooledConnection lease = pool.acquire(database.params());
      Transaction t(*lease, c.options, c.keeping);
      used = currentTransaction(t);
      EXPECT_NE(used, kept) << c.what;
    }
    EXPECT_EQ(FaultInjector::openHandles().transactions, idle.transactions) << c.what;
    PooledConnection lease = pool.acquire(database.params());
    Transaction t(*lease, c.options, c.keeping);
    EXPECT_NE(currentTransaction(t), used) << c.what;
  }
  pool.closeAll();
  EXPECT_EQ(FaultInjector::openHandles(), before);
}

// A full pool closes the connection idle longest, not the one just given
// back: after a switch of databases the current one stays pooled.
TEST_F(ConnectionPoolTest, AFullPoolClosesTheConnectionIdleLongest) {
  ConnectionParams asColleague = database.params();
  asColleague.user = QStringLiteral("KOLLEGE");
  ConnectionParams asGuest = database.params();
  asGuest.user = QStringLiteral("GAST");
  std::int64_t first = 0, last = 0;
  {
    PooledConnection lease = pool.acquire(database.params());
    first = attachmentId(*lease);
  }
  { PooledConnection lease = pool.acquire(asColleague); }
  {
    PooledConnection lease = pool.acquire(asGuest);
    last = attachmentId(*lease);
  }
  EXPECT_EQ(pool.idleCount(), 2);
  PooledConnection guest = pool.acquire(asGuest);
  EXPECT_EQ(attachmentId(*guest), last);
  PooledConnection again = pool.acquire(database.params());
  EXPECT_NE(attachmentId(*again), first);
}

TEST_F(ConnectionPoolTest, KeepsAtMostMaxIdleAndClosesAll) {
  const int before = FaultInjector::openHandles().attachments;
  {
    PooledConnection a = pool.acquire(database.params());
    PooledConnection b = pool.acquire(database.params());
    PooledConnection c = pool.acquire(database.params());
    EXPECT_EQ(FaultInjector::openHandles().attachments, before + 3);
  }
  EXPECT_EQ(pool.idleCount(), 2);
  EXPECT_EQ(FaultInjector::openHandles().attachments, before + 2);
  pool.closeAll();
  EXPECT_EQ(pool.idleCount(), 0);
  EXPECT_EQ(FaultInjector::openHandles().attachments, before);
}

}  // namespace
}  // namespace velmora::db
