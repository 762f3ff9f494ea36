// A tenant creation that fails anywhere leaves nothing behind, local or on
// a server: the database the creation made is dropped again, so that a retry
// under the same name works, no client handle stays open, and the message
// names the real cause. The fault seam of the database layer fails each
// client call of a creation in turn.
#include "database/tenantcreate/file_sql_script.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "database/tenantcreate/testing/test_server.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/fault_injector.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace velmora::database {
namespace {

// The smallest schema the creation needs: the administrator's table.
QString writeScript() {
  const QString path = velmora::testing::tempDir() + QStringLiteral("/faults.kdt");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(
      "CREATE TABLE WORKER (MITARBEITER_ID INTEGER, NAME VARCHAR(200), VORNAME VARCHAR(200), "
      "CODE VARCHAR(128), LEV VARCHAR(100), USERGROUP INTEGER);\n");
  return path;
}

bool exists(const db::ConnectionParams& params) {
  if (db::isLocalConnectString(params.database)) return QFile::exists(params.database);
  try {
    db::Connection connection(params);
    connection.connect();
    return true;
  } catch (const db::DatabaseError&) {
    return false;
  }
}

int workers(const db::ConnectionParams& params) {
  db::Connection connection(params);
  connection.connect();
  db::Transaction transaction(connection);
  db::Statement count(transaction, QStringLiteral("SELECT COUNT(*) FROM WORKER"));
  db::Cursor rows = count.openCursor();
  return rows.fetch() ? rows.value(0).toInt() : -1;
}

void drop(const db::ConnectionParams& params) {
  db::Connection connection(params);
  connection.connect();
  connection.dropDatabase();
}

// One creation whose n-th client call fails with a lost connection; false
// when the creation needed fewer calls.
bool createWithFailingCall(const db::ConnectionParams& params, const QString& script, int n, int& failures) {
  const db::HandleCounts idle = db::FaultInjector::openHandles();
  db::FaultInjector::failCall(n, {db::isc::networkError});
  TFileSQLScript creator;
  creator.FileName = script;
  QString error;
  creator.CreateDatabase(params, database::testing::testAdministrator(), error);
  const bool reached = !db::FaultInjector::pending();
  db::FaultInjector::disarm();
  EXPECT_EQ(db::FaultInjector::openHandles(), idle) << "call " << n << " left a handle open";
  if (!reached || error.isEmpty()) {
    // Untouched, or the failure hit a clean-up call: a complete tenant.
    EXPECT_EQ(error, QString()) << "call " << n;
    if (!exists(params)) {
      ADD_FAILURE() << "call " << n << ": no tenant";
      return reached;
    }
    EXPECT_EQ(workers(params), 1) << "call " << n;
    drop(params);
    return reached;
  }
  ++failures;
  EXPECT_FALSE(exists(params)) << "call " << n << " left the database: " << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("Systemdatei"))) << "call " << n << ": " << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("Verbindung zur Datenbank")))
      << "call " << n << ": " << error.toStdString();
  return reached;
}

// Fails the calls of a creation in turn: every one through the creation of
// the database, the script and into the administrator's insert, then every
// fifth (the insert's calls are mostly the metadata of its parameters, one
// like the other), and every one again from the last fifth to the end.
void failEachCallInTurn(const db::ConnectionParams& params) {
  const QString script = writeScript();
  int failures = 0;
  int previous = 0;
  bool tail = false;
  for (int n = 1; n < 1000;) {
    if (createWithFailingCall(params, script, n, failures)) {
      previous = n;
      n += tail || n < 40 ? 1 : 5;
      continue;
    }
    if (tail || n == previous + 1) break;
    tail = true;
    n = previous + 1;
  }
  EXPECT_GT(failures, 30);
}

TEST(TenantCreationFaults, ALocalTenantIsRemovedWhereverTheCreationFails) {
  db::testing::useEmbeddedEngine();
  db::ConnectionParams params;
  params.database = velmora::testing::tempDir() + QStringLiteral("/FAULTS.GDB");
  failEachCallInTurn(params);
  EXPECT_FALSE(QFile::exists(params.database));
}

TEST(TenantCreationFaults, AServerTenantIsDroppedOnTheServerWhereverTheCreationFails) {
  if (!database::testing::testServerAnswers())
    GTEST_SKIP() << "Kein Firebird-Server auf 127.0.0.1:3050: Server-Tests übersprungen.";
  db::testing::useEmbeddedEngine();
  failEachCallInTurn(database::testing::testServerParams(database::testing::testServerFile(QStringLiteral("faults"))));
}

}  // namespace
}  // namespace velmora::database
