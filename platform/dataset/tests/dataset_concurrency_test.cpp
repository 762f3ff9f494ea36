// Two users on one database, step by step, and the fault seam during Post.

#include "dataset_fixture.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "testsupport/case_names.h"

namespace velmora::dataset {
namespace {

class TwoUsersTest : public DatasetTest {
 protected:
  void SetUp() override {
    DatasetTest::SetUp();
    exec({"insert into ADR (ADRESS_ID, FIRMA, ORT, NOTIZ) values (1, 'Alt', 'Bonn', 'Notiz')"});
    user1 = database.connect();
  }

  // User 1 changes the row and commits.
  void user1Commits(const char* sql) { exec(user1, {sql}); }

  db::Connection user1;
};

struct ConflictCase {
  const char* name;
  db::Isolation isolation;
  const char* user1Change;
};

class UpdateConflictTest : public TwoUsersTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(UpdateConflictTest, SecondPostRaisesConcurrentChangeAndKeepsTheFirstChange) {
  db::TransactionOptions options = autoCommit();
  options.isolation = GetParam().isolation;
  db::Transaction user2(connection, options);
  Dataset ds(&user2);
  ds.setSql(QStringLiteral("select * from ADR"));
  ds.Open();  // user 2 reads the row

  user1Commits(GetParam().user1Change);

  ds.Edit();
  ds.fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("von Benutzer 2"));
  EXPECT_THROW(ds.Post(), db::ConcurrentChange);
  EXPECT_EQ(ds.State(), DatasetState::dsEdit);
  EXPECT_EQ(ds.fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("von Benutzer 2"));
  EXPECT_NE(committed(QStringLiteral("select FIRMA || '/' || coalesce(ORT, '-') from ADR")).toString(),
            QStringLiteral("von Benutzer 2/Bonn"));
  EXPECT_EQ(committed(QStringLiteral("select count(*) from ADR where FIRMA = 'von Benutzer 2'")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateConflictTest,
    ::testing::Values(
        ConflictCase{"ReadCommittedSameColumn", db::Isolation::ReadCommitted, "update ADR set FIRMA = 'Neu'"},
        ConflictCase{"ReadCommittedOtherColumn", db::Isolation::ReadCommitted, "update ADR set ORT = 'Köln'"},
        ConflictCase{"ReadCommittedToNull", db::Isolation::ReadCommitted, "update ADR set ORT = null"},
        ConflictCase{"SnapshotOtherColumn", db::Isolation::Snapshot, "update ADR set ORT = 'Köln'"},
        ConflictCase{"RowDeleted", db::Isolation::ReadCommitted, "delete from ADR"}),
    velmora::testing::caseName);

TEST_F(TwoUsersTest, DeleteOfAChangedRowRaisesConcurrentChange) {
  auto ds = addresses();
  ds->Open();
  user1Commits("update ADR set ORT = 'Köln'");
  EXPECT_THROW(ds->Delete(), db::ConcurrentChange);
  EXPECT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(committed(QStringLiteral("select ORT from ADR")).toString(), QStringLiteral("Köln"));
  // After a refresh the delete goes through.
  ds->Refresh();
  ds->Delete();
  EXPECT_EQ(committed(QStringLiteral("select count(*) from ADR")).toInt(), 0);
}

TEST_F(TwoUsersTest, ALockedRowRaisesConcurrentChange) {
  auto ds = addresses();
  ds->Open();
  db::Transaction pending(user1);  // no-wait, not committed
  db::Statement(pending, QStringLiteral("update ADR set ORT = 'Köln'")).execute();
  ds->Edit();
  ds->fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("gesperrt?"));
  try {
    ds->Post();
    FAIL() << "the row is locked";
  } catch (const db::ConcurrentChange& e) {
    EXPECT_TRUE(e.isConcurrencyConflict()) << e.what();
  }
  EXPECT_EQ(ds->State(), DatasetState::dsEdit);
  pending.commit();
  EXPECT_EQ(committed(QStringLiteral("select FIRMA || '/' || ORT from ADR")).toString(), QStringLiteral("Alt/Köln"));
}

TEST_F(TwoUsersTest, BlobsOnlyConflictWhenBothChangeThem) {
  auto ds = addresses();
  ds->Open();
  // A BLOB this post does not write is neither compared nor overwritten.
  user1Commits("update ADR set NOTIZ = 'von Benutzer 1'");
  ds->Edit();
  ds->fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("Neu"));
  ds->Post();
  EXPECT_EQ(committed(QStringLiteral("select FIRMA || '/' || NOTIZ from ADR")).toString(),
            QStringLiteral("Neu/von Benutzer 1"));
  // Both change it: the second post conflicts.
  user1Commits("update ADR set NOTIZ = 'wieder Benutzer 1'");
  ds->Edit();
  ds->fieldByName(QStringLiteral("NOTIZ")).setValue(QStringLiteral("von Benutzer 2"));
  EXPECT_THROW(ds->Post(), db::ConcurrentChange);
  EXPECT_EQ(committed(QStringLiteral("select NOTIZ from ADR")).toString(), QStringLiteral("wieder Benutzer 1"));
}

TEST_F(DatasetTest, LostConnectionDuringPostKeepsTheEditAndLeavesNoHandle) {
  exec({"insert into ADR (ADRESS_ID, FIRMA) values (1, 'Alt')"});
  db::Connection observer = database.connect();
  auto ds = addresses();
  ds->Open();
  const db::HandleCounts idle = db::FaultInjector::openHandles();
  ds->Edit();
  ds->fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("Neu"));
  int failures = 0;
  for (int n = 1; n < 1000; ++n) {
    db::FaultInjector::failCall(n, {db::isc::networkError});
    bool raised = false;
    try {
      ds->Post();
    } catch (const db::DatabaseError& e) {
      raised = true;
      EXPECT_TRUE(e.isLostConnection()) << "call " << n << ": " << e.what();
    }
    if (db::FaultInjector::pending()) {  // the post needed fewer than n calls
      db::FaultInjector::disarm();
      EXPECT_FALSE(raised);
      break;
    }
    if (!raised) ADD_FAILURE() << "call " << n << " failed silently";
    if (!raised) break;
    ++failures;
    EXPECT_EQ(ds->State(), DatasetState::dsEdit) << "call " << n;
    EXPECT_EQ(ds->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Neu")) << "call " << n;
    EXPECT_EQ(db::FaultInjector::openHandles(), idle) << "call " << n << " left a handle open";
    db::Transaction t(observer);
    db::Statement st(t, QStringLiteral("select FIRMA from ADR"));
    db::Cursor c = st.openCursor();
    ASSERT_TRUE(c.fetch());
    EXPECT_EQ(c.value(0).toString(), QStringLiteral("Alt")) << "call " << n << ": a failed post is visible";
  }
  db::FaultInjector::disarm();
  EXPECT_GT(failures, 2);
  EXPECT_EQ(ds->State(), DatasetState::dsBrowse);
  EXPECT_EQ(committed(QStringLiteral("select FIRMA from ADR")).toString(), QStringLiteral("Neu"));
}

}  // namespace
}  // namespace velmora::dataset
