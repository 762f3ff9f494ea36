#include "db_fixture.h"
#include "platform/db/database_error.h"

namespace velmora::db {
namespace {

class FaultInjectionTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    exec({"create table docs (id integer not null primary key, content blob sub_type text)"});
    observer = database.connect();
  }
  void TearDown() override { FaultInjector::disarm(); }

  int rowsSeenByAnotherUser() {
    Transaction t(observer);
    return scalar(t, QStringLiteral("select count(*) from docs")).toInt();
  }

  // One operation of the layer's users: two rows with a BLOB in one
  // transaction, committed, then read back through a cursor.
  void writeAndRead() {
    Transaction t(connection);
    Statement insert(t, QStringLiteral("insert into docs values (:id, :content)"));
    for (int id : {1, 2}) {
      insert.setParam(QStringLiteral("id"), id);
      insert.setParam(QStringLiteral("content"), QString(70000, QChar(u'a' + id)));
      insert.execute();
    }
    t.commit();
    Statement read(t, QStringLiteral("select content from docs order by id"));
    Cursor c = read.openCursor();
    while (c.fetch()) ASSERT_EQ(c.value(0).toString().size(), 70000);
  }

  Connection observer;
};

TEST_F(FaultInjectionTest, EveryFailingCallRaisesAndLeavesNoHandleOpen) {
  const HandleCounts idle = FaultInjector::openHandles();  // the two attachments
  int failures = 0;
  for (int n = 1; n < 500; ++n) {
    FaultInjector::failCall(n, {isc::networkError});
    bool raised = false;
    try {
      writeAndRead();
    } catch (const DatabaseError& e) {
      raised = true;
      EXPECT_TRUE(e.isLostConnection()) << "call " << n << ": " << e.what();
    }
    if (FaultInjector::pending()) {  // the operation needs fewer than n calls
      EXPECT_FALSE(raised);
      FaultInjector::disarm();
      break;
    }
    ++failures;
    EXPECT_EQ(FaultInjector::openHandles(), idle) << "call " << n << " left a handle open";
    const int seen = rowsSeenByAnotherUser();
    EXPECT_TRUE(seen == 0 || seen == 2) << "call " << n << ": half an operation is visible";
    // A failure that did not raise hit a clean-up call (freeing a statement,
    // ending the finished transaction): the work itself must be complete.
    if (!raised) {
      EXPECT_EQ(seen, 2) << "call " << n << " failed silently";
    }
    exec({"delete from docs"});
  }
  EXPECT_GT(failures, 10);
}

TEST_F(FaultInjectionTest, AFailedConnectLeavesNoAttachment) {
  const HandleCounts idle = FaultInjector::openHandles();
  Connection c(database.params());
  FaultInjector::failCall(1, {isc::lostDbConnection});
  EXPECT_THROW(c.connect(), DatabaseError);
  EXPECT_FALSE(c.connected());
  EXPECT_EQ(FaultInjector::openHandles(), idle);
  c.connect();
  EXPECT_TRUE(c.connected());
}

TEST_F(FaultInjectionTest, InjectedConflictsBecomeConcurrentChange) {
  exec({"insert into docs (id) values (1)"});
  struct Case {
    const char* name;
    std::vector<std::intptr_t> codes;
  };
  const Case cases[] = {
      {"update conflict", {isc::deadlock, isc::updateConflict, isc::concurrentTransaction}},
      {"lock conflict", {isc::lockConflict}},
  };
  for (const Case& c : cases) {
    Transaction t(connection);
    Statement update(t, QStringLiteral("update docs set content = 'x' where id = 1"));
    t.start();
    FaultInjector::failCall(1, c.codes);
    EXPECT_THROW(executeGuardedWrite(update), ConcurrentChange) << c.name;
  }
}

}  // namespace
}  // namespace velmora::db
