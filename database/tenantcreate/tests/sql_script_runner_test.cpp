#include "database/tenantcreate/sql_script_runner.h"

#include "core/log/log_file.h"
#include "core/log/logger.h"
#include "database/tenantcreate/file_sql_script.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/event_listener.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velmora::database {
namespace {

db::Value scalar(db::Connection& connection, const QString& sql) {
  db::Transaction transaction(connection);
  db::Statement statement(transaction, sql);
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0) : db::Value();
}

QString programLog() {
  return QString::fromUtf8(velmora::testing::readFile(core::logFilePath(core::loggerFileName())));
}

class ScriptRunner : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db::testing::useEmbeddedEngine(); }

  void SetUp() override {
    connection = database.connect();
    db::TransactionOptions options;
    options.autoCommit = true;
    transaction = std::make_unique<db::Transaction>(connection, options);
    runner.Database = &connection;
    runner.Transaction = transaction.get();
    runner.OnError = [this](const QString& sql, const QString& message) { errors.emplace_back(sql, message); };
    runner.OnProgress = [this](int progress, int max) { progress_.emplace_back(progress, max); };
  }

  db::testing::TempDatabase database{QStringLiteral("runner")};
  db::Connection connection;
  std::unique_ptr<db::Transaction> transaction;
  TvelmSQLScriptCustom runner;
  std::vector<std::pair<QString, QString>> errors;
  std::vector<std::pair<int, int>> progress_;
};

TEST_F(ScriptRunner, AFailingStatementIsReportedAndTheNextStillRuns) {
  runner.Script = QStringList{"SET SQL DIALECT 3;", "CREATE TABLE A (X INTEGER);", "INSERT INTO MISSING VALUES (1);",
                              "INSERT INTO A VALUES (3);", "COMMIT WORK;"};
  EXPECT_FALSE(runner.Execute());

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].first, "INSERT INTO MISSING VALUES (1)");
  EXPECT_TRUE(errors[0].second.contains("MISSING")) << errors[0].second.toStdString();
  EXPECT_EQ(progress_, (std::vector<std::pair<int, int>>{{0, 3}, {2, 3}}));
  EXPECT_EQ(scalar(connection, "SELECT X FROM A").toInt(), 3);
  EXPECT_TRUE(programLog().contains("CommitScript failed with :")) << programLog().toStdString();
}

// A script that cannot be split runs nothing; the caller's OnError hears of
// the line where it goes wrong, as it hears of a failing statement.
TEST_F(ScriptRunner, AScriptThatCannotBeSplitReachesOnErrorWithItsLine) {
  runner.Script =
      QStringList{"CREATE TABLE A (X INTEGER);", "", "/* Kommentar ohne Ende", "CREATE TABLE B (X INTEGER);"};
  EXPECT_FALSE(runner.Execute());

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].first, "/* Kommentar ohne Ende");
  EXPECT_TRUE(errors[0].second.contains("Zeile 3")) << errors[0].second.toStdString();
  EXPECT_TRUE(progress_.empty());
  EXPECT_EQ(scalar(connection, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'A'").toInt(), 0)
      << "nothing ran";
  EXPECT_TRUE(programLog().contains("CommitScript failed with :Der Kommentar ab Zeile 3"))
      << programLog().toStdString();
}

TEST_F(ScriptRunner, StatementsRunAsWrittenNotWithParameters) {
  runner.Script = QStringList{"CREATE TABLE A (X INTEGER, T VARCHAR(20));", "INSERT INTO A VALUES (1, ':NAME');",
                              "UPDATE A SET X = :X;"};
  EXPECT_FALSE(runner.Execute());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].first, "UPDATE A SET X = :X");
  EXPECT_EQ(scalar(connection, "SELECT X FROM A").toInt(), 1);
  EXPECT_EQ(scalar(connection, "SELECT T FROM A").toString(), ":NAME");
}

TEST_F(ScriptRunner, RunStatementsLineByLineOrAsOne) {
  ASSERT_TRUE(runner.RunStatements({"CREATE TABLE A (X INTEGER)"}, false));
  EXPECT_TRUE(runner.RunStatements({"INSERT INTO A", "VALUES (5)"}, false));
  // Line by line: the result is that of the last line.
  EXPECT_TRUE(runner.RunStatements({"INSERT INTO NOPE VALUES (1)", "INSERT INTO A VALUES (6)"}, true));
  EXPECT_FALSE(runner.RunStatements({"INSERT INTO A VALUES (7)", "INSERT INTO NOPE VALUES (1)"}, true));
  EXPECT_EQ(scalar(connection, "SELECT SUM(X) FROM A").toInt(), 18);
}

TEST_F(ScriptRunner, NeedsADatabaseAndATransaction) {
  TvelmSQLScriptCustom bare;
  bare.Script = QStringList{"CREATE TABLE A (X INTEGER);"};
  EXPECT_FALSE(bare.Execute());
  try {
    bare.RunStatements({"SELECT 1 FROM RDB$DATABASE"}, false);
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "not database was set.");
  }
  bare.Database = &connection;
  try {
    bare.RunStatements({"SELECT 1 FROM RDB$DATABASE"}, false);
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "not transaction was set.");
  }
}

class TenantCreation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db::testing::useEmbeddedEngine(); }

  db::ConnectionParams tenant(const QString& name) const {
    db::ConnectionParams params;
    params.database = velmora::testing::tempDir() + QLatin1Char('/') + name + QStringLiteral(".fdb");
    return params;
  }
};

TEST_F(TenantCreation, AMissingScriptFileIsNamedAndNothingIsCreated) {
  TFileSQLScript creator;
  creator.FileName = velmora::testing::tempDir() + QStringLiteral("/none.kdt");
  const db::ConnectionParams params = tenant(QStringLiteral("missing"));
  QString error;
  creator.CreateDatabase(params, database::testing::testAdministrator(), error);
  EXPECT_EQ(error, QStringLiteral("Systemdatei \"%1\" nicht gefunden.").arg(creator.FileName));
  EXPECT_FALSE(QFile::exists(params.database));
}

// A tenant made from the shipped creation script.
db::ConnectionParams createTenant(const db::ConnectionParams& params) {
  EXPECT_EQ(database::testing::createTenantFromScript(params), QString());
  return params;
}

TEST_F(TenantCreation, TheCreationScriptMakesAUsableTenant) {
  const db::ConnectionParams params = createTenant(tenant(QStringLiteral("tenant")));
  ASSERT_FALSE(HasFailure());

  db::Connection connection(params);
  connection.connect();
  EXPECT_EQ(scalar(connection, "SELECT VERSIONINFO FROM KVRKEY").toString(), "3901");
  EXPECT_EQ(scalar(connection, "SELECT COUNT(*) FROM WORKER").toInt(), 1);
  EXPECT_EQ(scalar(connection, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0").toInt(), 22);
  connection.dropDatabase();
}

// The owner's program learns of an appointment that another user gave to
// him through the event EV_NEWENG; his own appointments and reading one
// announce nothing.
TEST_F(TenantCreation, AnAppointmentGivenToAnotherUserIsAnnounced) {
  const db::ConnectionParams params = createTenant(tenant(QStringLiteral("events")));
  ASSERT_FALSE(HasFailure());
  db::Connection listening(params);
  listening.connect();
  db::EventListener listener(listening);
  listener.setEvents({QStringLiteral("EV_NEWENG")});
  int announced = 0;
  QObject::connect(&listener, &db::EventListener::eventFired,
                   [&announced](const QString&, int count) { announced += count; });
  listener.registerEvents();

  db::Connection writing(params);
  writing.connect();
  const auto write = [&writing](const char* sql) {
    db::Transaction transaction(writing);
    db::Statement(transaction, QString::fromUtf8(sql)).execute();
    transaction.commit();
  };
  const auto waitForEvents = [&announced](int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds && announced == 0) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  };

  write("INSERT INTO TERMIN (ADRESS_IDV, INHABER, CREATOR, VISITED) VALUES (1, 1, 1, 1)");
  write("UPDATE TERMIN SET VISITED = 0 WHERE TERMIN_UD = 1");
  waitForEvents(1500);
  EXPECT_EQ(announced, 0) << "own appointments and reading one announce nothing";

  write("UPDATE TERMIN SET INHABER = 2, VISITED = 1 WHERE TERMIN_UD = 1");
  waitForEvents(10000);
  EXPECT_EQ(announced, 1);

  announced = 0;
  write("INSERT INTO TERMIN (ADRESS_IDV, INHABER, CREATOR, VISITED) VALUES (1, 3, 1, 1)");
  waitForEvents(10000);
  EXPECT_EQ(announced, 1);

  listener.unregisterEvents();
  writing.disconnect();
  listening.dropDatabase();
}

TEST_F(TenantCreation, AFailingScriptLeavesNoTenantBehind) {
  const QString script = velmora::testing::tempDir() + QStringLiteral("/broken.kdt");
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("CREATE TABLE A (X INTEGER);\nCREATE TABLE A (X INTEGER);\n");
  file.close();

  TFileSQLScript creator;
  creator.FileName = script;
  const db::ConnectionParams params = tenant(QStringLiteral("broken"));
  QString error;
  creator.CreateDatabase(params, database::testing::testAdministrator(), error);
  EXPECT_EQ(error, QStringLiteral("Systemdatei corebasic.kdt ist fehlerhaft. Der Fehler kann evtl. "
                                  "durch eine Neuinstallation beseitigt werden."));
  EXPECT_FALSE(QFile::exists(params.database));
}

}  // namespace
}  // namespace velmora::database
