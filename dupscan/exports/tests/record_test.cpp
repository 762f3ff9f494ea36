#include "database/tenantcreate/testing/temp_tenant.h"
#include "dupscan/exports/connection_record.h"
#include "dupscan/pipeline/data_pipeline.h"
#include "platform/db/connection_pool.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <stdexcept>

namespace velmora::dupscan {
namespace {

// A decider that keeps the new address (KeepForAll: as the decision for all
// further duplicates), or sets that decision and then raises.
enum class Answer { Keep, KeepForAll, ThrowStd, ThrowOther, ThrowBadAlloc };

DuplicateDecider decider(Answer answer, int* calls = nullptr) {
  return [answer, calls](const TDubFields&, const std::vector<TDubFields>&, bool, StoredDecision& decision) {
    if (calls) ++*calls;
    if (answer == Answer::Keep) return true;
    decision = StoredDecision{true, true, 0};
    switch (answer) {
      case Answer::ThrowStd: throw std::runtime_error("Dialog nicht erstellt");
      case Answer::ThrowOther: throw 42;
      case Answer::ThrowBadAlloc: throw std::bad_alloc();
      default: break;
    }
    return true;
  };
}

class Record : public ::testing::Test {
 protected:
  void SetUp() override {
    tenant.exec(
        QStringLiteral("INSERT INTO ADRESSE (FIRMA, STRASSE, PLZ, ORT) "
                       "VALUES ('Meier GmbH', 'Hauptstr. 5', '80331', 'München')"));
  }

  static RecordCheck meier(bool storeDecision) {
    RecordCheck check{"Meier GmbH", "", "Hauptstr. 5", "80331", "M\xFCnchen"};
    check.showAll = true;
    check.storeDecision = storeDecision;
    return check;
  }

  database::testing::TempTenant tenant{QStringLiteral("record")};
};

// Whatever the decider raises ends the check with 0 and leaves the stored
// decision as it was, although the decider had set one before raising.
TEST_F(Record, ADeciderThatRaisesGivesZeroAndStoresNothing) {
  TDubConnectionInfo* info = OpenConnectionRecord(tenant.path().toLocal8Bit().constData());
  ASSERT_NE(info, nullptr);
  for (Answer answer : {Answer::ThrowStd, Answer::ThrowOther, Answer::ThrowBadAlloc}) {
    int calls = 0;
    EXPECT_EQ(CheckThroughRecord(info, meier(true), decider(answer, &calls)), dcrError) << int(answer);
    EXPECT_EQ(calls, 1) << int(answer);
    EXPECT_FALSE(info->applyToAll) << int(answer);
  }
  // The record works on, and a decision that was really taken is stored.
  EXPECT_EQ(CheckThroughRecord(info, meier(true), decider(Answer::KeepForAll)), dcrAccepted);
  EXPECT_TRUE(info->applyToAll);
  EXPECT_EQ(CheckThroughRecord(info, meier(true), decider(Answer::ThrowStd)), dcrAcceptedForAll);
  CloseConnectionRecord(info);
}

// A database failure at any client call of a check gives 0 and keeps the
// record's decision; only a failure while closing the read cursor, when every
// row is in, is swallowed and leaves the result intact. Either way the record
// serves the next check.
TEST_F(Record, AFailureAtAnyClientCallOfACheckGivesZero) {
  TDubConnectionInfo* info = OpenConnectionRecord(tenant.path().toLocal8Bit().constData());
  ASSERT_NE(info, nullptr);
  info->applyToAll = true;
  info->acceptAll = false;
  info->allThreshold = 331;  // covers no row: every check asks the decider
  int zeros = 0;
  for (int n = 1; n < 100; ++n) {
    db::FaultInjector::failCall(n, {db::isc::networkError});
    const unsigned char result = CheckThroughRecord(info, meier(true), decider(Answer::Keep));
    const bool failed = !db::FaultInjector::pending();
    db::FaultInjector::disarm();
    if (!failed) {
      EXPECT_EQ(result, dcrAccepted);
      break;
    }
    if (result == dcrError)
      ++zeros;
    else
      EXPECT_EQ(result, dcrAccepted) << "call " << n;
    EXPECT_TRUE(info->applyToAll && !info->acceptAll && info->allThreshold == 331) << "call " << n;
    EXPECT_EQ(CheckThroughRecord(info, meier(true), decider(Answer::Keep)), dcrAccepted) << "after call " << n;
  }
  EXPECT_GT(zeros, 2);
  CloseConnectionRecord(info);
}

// Opening fails cleanly at every client call: null, and no handle stays open
// (closing gives the attachment to the pool, which is emptied to see that).
TEST_F(Record, OpeningFailsCleanlyAtAnyClientCall) {
  db::ConnectionPool& pool = db::ConnectionPool::instance();
  pool.closeAll();
  const db::HandleCounts before = db::FaultInjector::openHandles();
  const QByteArray path = tenant.path().toLocal8Bit();
  int failures = 0;
  for (int n = 1; n < 100; ++n) {
    db::FaultInjector::failCall(n, {db::isc::networkError});
    TDubConnectionInfo* info = OpenConnectionRecord(path.constData());
    const bool failed = !db::FaultInjector::pending();
    db::FaultInjector::disarm();
    if (!failed) {
      ASSERT_NE(info, nullptr);
      CloseConnectionRecord(info);
      pool.closeAll();
      EXPECT_EQ(db::FaultInjector::openHandles(), before);
      break;
    }
    ++failures;
    EXPECT_EQ(info, nullptr) << "call " << n;
    EXPECT_EQ(db::FaultInjector::openHandles(), before) << "call " << n;
    CloseConnectionRecord(info);
  }
  EXPECT_GT(failures, 0);
}

// A record after a closed one takes over its pooled attachment and the
// candidate statement prepared on it (no attach, no prepare), but starts
// without the decision for all that the closed one had stored. An idle
// attachment that no longer answers is replaced by a new one.
TEST_F(Record, TheNextRecordReusesTheAttachmentAndItsPreparedStatement) {
  db::ConnectionPool& pool = db::ConnectionPool::instance();
  pool.closeAll();
  const db::HandleCounts before = db::FaultInjector::openHandles();
  const QByteArray path = tenant.path().toLocal8Bit();

  TDubConnectionInfo* first = OpenConnectionRecord(path.constData());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CheckThroughRecord(first, meier(true), decider(Answer::KeepForAll)), dcrAccepted);
  EXPECT_TRUE(first->applyToAll);
  CloseConnectionRecord(first);
  const db::HandleCounts idle = db::FaultInjector::openHandles();
  EXPECT_EQ(idle.attachments, before.attachments + 1);
  EXPECT_EQ(idle.statements, before.statements + 1);

  TDubConnectionInfo* second = OpenConnectionRecord(path.constData());
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->applyToAll);
  int calls = 0;
  EXPECT_EQ(CheckThroughRecord(second, meier(true), decider(Answer::Keep, &calls)), dcrAccepted);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(db::FaultInjector::openHandles().attachments, idle.attachments);
  EXPECT_EQ(db::FaultInjector::openHandles().statements, idle.statements);
  CloseConnectionRecord(second);

  db::FaultInjector::failCall(1, {db::isc::networkError});  // the pool's check of the idle attachment
  TDubConnectionInfo* third = OpenConnectionRecord(path.constData());
  EXPECT_FALSE(db::FaultInjector::pending());
  db::FaultInjector::disarm();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(CheckThroughRecord(third, meier(false), decider(Answer::Keep)), dcrAccepted);
  CloseConnectionRecord(third);
  pool.closeAll();
  EXPECT_EQ(db::FaultInjector::openHandles(), before);
}

// An open record reads the addresses as committed when it checks: one that
// another connection commits after the record's last check is found by the
// next check through the same record.
TEST_F(Record, AnOpenRecordFindsAnAddressCommittedAfterItsLastCheck) {
  TDubConnectionInfo* info = OpenConnectionRecord(tenant.path().toLocal8Bit().constData());
  ASSERT_NE(info, nullptr);
  RecordCheck schmidt{"Schmidt KG", "", "Bahnhofstr. 12", "10115", "Berlin"};
  schmidt.showAll = true;
  int calls = 0;
  EXPECT_EQ(CheckThroughRecord(info, schmidt, decider(Answer::Keep, &calls)), dcrNoDuplicate);
  EXPECT_EQ(calls, 0);
  tenant.exec(
      QStringLiteral("INSERT INTO ADRESSE (FIRMA, STRASSE, PLZ, ORT) "
                     "VALUES ('Schmidt KG', 'Bahnhofstr. 12', '10115', 'Berlin')"));
  EXPECT_EQ(CheckThroughRecord(info, schmidt, decider(Answer::Keep, &calls)), dcrAccepted);
  EXPECT_EQ(calls, 1);
  CloseConnectionRecord(info);
}

// What the record's connection reports about itself, read through its own
// transaction.
std::int64_t recordScalar(TDubConnectionInfo* info, const char* sql) {
  db::Statement statement(info->connection->transaction(), QString::fromLatin1(sql));
  db::Cursor row = statement.openCursor();
  return row.fetch() ? row.value(0).toInt64() : -1;
}

RecordCheck schmidt() {
  RecordCheck check{"Schmidt KG", "", "Bahnhofstr. 12", "10115", "Berlin"};
  check.showAll = true;
  return check;
}

// A record taken from the pool goes on in the read transaction the closed
// one left with the attachment (no transaction start, which writes the
// header), and that transaction holds no old view: an address another
// connection committed while the attachment waited in the pool is found.
TEST_F(Record, ARecordFromThePoolGoesOnInTheKeptTransactionAndSeesNewCommits) {
  db::ConnectionPool::instance().closeAll();
  const QByteArray path = tenant.path().toLocal8Bit();
  TDubConnectionInfo* first = OpenConnectionRecord(path.constData());
  ASSERT_NE(first, nullptr);
  int calls = 0;
  EXPECT_EQ(CheckThroughRecord(first, schmidt(), decider(Answer::Keep, &calls)), dcrNoDuplicate);
  const std::int64_t transaction = recordScalar(first, "select current_transaction from rdb$database");
  CloseConnectionRecord(first);

  tenant.exec(
      QStringLiteral("INSERT INTO ADRESSE (FIRMA, STRASSE, PLZ, ORT) "
                     "VALUES ('Schmidt KG', 'Bahnhofstr. 12', '10115', 'Berlin')"));

  TDubConnectionInfo* second = OpenConnectionRecord(path.constData());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(CheckThroughRecord(second, schmidt(), decider(Answer::Keep, &calls)), dcrAccepted);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(recordScalar(second, "select current_transaction from rdb$database"), transaction);
  CloseConnectionRecord(second);
}

// A lost connection during a check gives 0, and the record, its kept
// transaction and statement and the dead attachment leave no handle behind;
// the next record gets a new attachment and checks again. First injected at
// each client call of a check, then for real: another connection ends the
// record's attachment on the server.
TEST_F(Record, ALostConnectionDuringACheckGivesZeroAndLeavesNoHandle) {
  db::ConnectionPool& pool = db::ConnectionPool::instance();
  pool.closeAll();
  const db::HandleCounts before = db::FaultInjector::openHandles();
  const QByteArray path = tenant.path().toLocal8Bit();
  int zeros = 0;
  for (int n = 1; n < 100; ++n) {
    TDubConnectionInfo* info = OpenConnectionRecord(path.constData());
    ASSERT_NE(info, nullptr);
    db::FaultInjector::failCall(n, {db::isc::networkError});
    const unsigned char result = CheckThroughRecord(info, meier(false), decider(Answer::Keep));
    const bool failed = !db::FaultInjector::pending();
    db::FaultInjector::disarm();
    CloseConnectionRecord(info);
    pool.closeAll();
    EXPECT_EQ(db::FaultInjector::openHandles(), before) << "call " << n;
    if (!failed) break;
    if (result == dcrError) ++zeros;
  }
  EXPECT_GT(zeros, 2);

  TDubConnectionInfo* info = OpenConnectionRecord(path.constData());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(CheckThroughRecord(info, meier(false), decider(Answer::Keep)), dcrAccepted);
  const std::int64_t attachment = recordScalar(info, "select current_connection from rdb$database");
  tenant.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(attachment));
  EXPECT_EQ(CheckThroughRecord(info, meier(false), decider(Answer::Keep)), dcrError);
  CloseConnectionRecord(info);

  TDubConnectionInfo* next = OpenConnectionRecord(path.constData());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(recordScalar(next, "select current_connection from rdb$database"), attachment);
  EXPECT_EQ(CheckThroughRecord(next, meier(false), decider(Answer::Keep)), dcrAccepted);
  CloseConnectionRecord(next);
  pool.closeAll();
  EXPECT_EQ(db::FaultInjector::openHandles(), before);
}

}  // namespace
}  // namespace velmora::dupscan
