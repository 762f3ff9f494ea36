#include "db_fixture.h"
#include "platform/db/database_error.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QtGlobal>

namespace velmora::db {
namespace {

class TransactionTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    exec({"create table items (id integer not null primary key, name varchar(40))",
          "insert into items values (1, 'eins')"});
    other = database.connect();
  }

  static void run(Transaction& t, const char* sql) { Statement(t, QString::fromUtf8(sql)).execute(); }
  static int count(Transaction& t) { return scalar(t, QStringLiteral("select count(*) from items")).toInt(); }

  Connection other;  // a second user on the same database
};

TEST_F(TransactionTest, ReadCommittedSeesOtherCommitsSnapshotDoesNot) {
  Transaction readCommitted(other);
  Transaction snapshot(other, {.isolation = Isolation::Snapshot});
  EXPECT_EQ(count(readCommitted), 1);
  EXPECT_EQ(count(snapshot), 1);

  Transaction writer(connection);
  run(writer, "insert into items values (2, 'zwei')");
  EXPECT_EQ(count(readCommitted), 1) << "uncommitted work must stay invisible";
  writer.commit();
  EXPECT_FALSE(writer.inTransaction());

  EXPECT_EQ(count(readCommitted), 2);
  EXPECT_EQ(count(snapshot), 1);
  snapshot.commit();
  EXPECT_EQ(count(snapshot), 2) << "a new snapshot starts after commit";
}

TEST_F(TransactionTest, AutoCommitCommitsEachStatementAndKeepsCursorsOpen) {
  Transaction autoCommit(connection, {.autoCommit = true});
  Statement all(autoCommit, QStringLiteral("select id from items order by id"));
  Cursor c = all.openCursor();
  ASSERT_TRUE(c.fetch());

  run(autoCommit, "insert into items values (2, 'zwei')");
  Transaction reader(other);
  EXPECT_EQ(count(reader), 2) << "the insert is committed without commit()";

  // Commit retaining keeps the cursor of the same transaction usable.
  EXPECT_TRUE(c.isOpen());
  EXPECT_EQ(c.value(0).toInt(), 1);
}

// The warnings logged while it lives.
class WarningCapture {
 public:
  WarningCapture() { previous_ = qInstallMessageHandler(&WarningCapture::handle); }
  ~WarningCapture() { qInstallMessageHandler(previous_); }
  static QStringList& seen() {
    static QStringList messages;
    return messages;
  }

 private:
  static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { seen() << message; }
  QtMessageHandler previous_;
};

TEST_F(TransactionTest, EndingATransactionClosesItsOpenCursorsWithoutAnError) {
  exec({"insert into items values (2, 'zwei')"});
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "commit" : "rollback");
    WarningCapture warnings;
    WarningCapture::seen().clear();
    Transaction t(connection, {.readOnly = true});
    Statement all(t, QStringLiteral("select id from items order by id"));
    Cursor c = all.openCursor();
    ASSERT_TRUE(c.fetch());  // one row read, one left
    if (commit)
      t.commit();
    else
      t.rollback();
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(WarningCapture::seen().isEmpty()) << WarningCapture::seen().join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(TransactionTest, GuardRollsBackUnlessCommitted) {
  Transaction t(connection);
  try {
    TransactionGuard guard(t);
    run(t, "insert into items values (2, 'zwei')");
    throw std::runtime_error("abgebrochen");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(t.inTransaction());
  {
    TransactionGuard guard(t);
    run(t, "insert into items values (3, 'drei')");
    guard.commit();
  }
  Transaction reader(other);
  EXPECT_EQ(scalar(reader, QStringLiteral("select list(id) from items")).toString(), QStringLiteral("1,3"));
}

TEST_F(TransactionTest, ConflictsBetweenTwoUsersSurfaceAsTypedErrors) {
  struct Case {
    const char* name;
    TransactionOptions second;
    bool firstCommitsBeforeSecondWrites;
    bool updateConflict;
    bool lockConflict;
  };
  const Case cases[] = {
      // The row is locked by an uncommitted update of the first user;
      // Firebird 3 reports it as deadlock + update conflict.
      {"no wait, row busy", {.lockTimeout = TransactionOptions::noWait}, false, true, false},
      {"lock timeout, row busy", {.lockTimeout = 1}, false, true, false},
      // The first user committed a change the snapshot of the second cannot see.
      {"snapshot, row changed", {.isolation = Isolation::Snapshot}, true, true, false},
  };
  for (const Case& c : cases) {
    exec({"update items set name = 'eins' where id = 1"});
    Transaction second(other, c.second);
    second.start();
    Transaction first(connection);
    run(first, "update items set name = 'von A' where id = 1");
    if (c.firstCommitsBeforeSecondWrites) first.commit();

    QElapsedTimer timer;
    timer.start();
    try {
      run(second, "update items set name = 'von B' where id = 1");
      ADD_FAILURE() << c.name << ": no conflict";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.isUpdateConflict(), c.updateConflict) << c.name << ": " << e.what();
      EXPECT_EQ(e.isLockConflict(), c.lockConflict) << c.name << ": " << e.what();
      EXPECT_TRUE(e.isConcurrencyConflict()) << c.name;
      EXPECT_FALSE(e.isLostConnection()) << c.name;
    }
    EXPECT_LT(timer.elapsed(), 5000) << c.name << ": waited too long";
    second.rollback();
    first.rollback();
  }
}

TEST_F(TransactionTest, GuardedWriteTurnsLostRowsAndConflictsIntoConcurrentChange) {
  Transaction mine(other);
  Statement update(mine, QStringLiteral("update items set name = :new where id = 1 and name = :old"));
  update.setParam(QStringLiteral("new"), QStringLiteral("neu"));
  update.setParam(QStringLiteral("old"), QStringLiteral("eins"));

  // Another user holds the row: a conflict.
  Transaction theirs(connection);
  run(theirs, "update items set name = 'fremd' where id = 1");
  EXPECT_THROW(executeGuardedWrite(update), ConcurrentChange);
  theirs.commit();
  mine.commit();

  // The row no longer has the old values: zero rows, also a concurrent change.
  try {
    executeGuardedWrite(update);
    FAIL() << "zero rows not reported";
  } catch (const ConcurrentChange& e) {
    EXPECT_EQ(e.gdscode(), 0);
  }
  update.setParam(QStringLiteral("old"), QStringLiteral("fremd"));
  EXPECT_EQ(executeGuardedWrite(update), 1);
}

}  // namespace
}  // namespace velmora::db
