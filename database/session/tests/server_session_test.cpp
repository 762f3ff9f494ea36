// The session against tenants on a Firebird server over TCP: login, a tenant
// switch and two users on one row. Needs the test server (test_server.h);
// without it the tests are skipped.
#include "database/session/concurrent_change.h"
#include "database/session/tests/session_fixture.h"
#include "database/tenantcreate/testing/test_server.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QTest>

namespace velmora::database {
namespace {

using ui::testing::ScriptedMessages;

// Server tenants made for one test and dropped after it.
class ServerSession : public testing::SessionFixture {
 protected:
  void SetUp() override {
    if (!testing::testServerAnswers())
      GTEST_SKIP() << "Kein Firebird-Server auf 127.0.0.1:3050: Server-Tests übersprungen.";
    SessionFixture::SetUp();
    subSystem().InternalOptions().DBAPassword = testing::testServerPassword();
  }

  void TearDown() override {
    if (IsSkipped()) return;
    SessionFixture::TearDown();
    for (const QString& file : created_) {
      try {
        db::Connection connection(serverParams(file));
        connection.connect();
        connection.dropDatabase();
      } catch (const db::DatabaseError&) {
        // Left behind on the server; the name is unique to this run.
      }
    }
  }

  static db::ConnectionParams serverParams(const QString& file) { return testing::testServerParams(file); }

  // A new tenant on the server; its record as the tenant list gives it.
  core::TDataBaseInfo createServerTenant(const QString& name) {
    const QString file = testing::testServerFile(name);
    const QString error = testing::createTenantFromScript(serverParams(file));
    if (!error.isEmpty()) ADD_FAILURE() << error.toStdString();
    created_ << file;
    core::TDataBaseInfo info;
    info.Description = name;
    info.Local = core::TConnectionType::ctServer;
    info.Path = QStringLiteral("localhost");
    info.DbName = file;
    return info;
  }

  void execOnServer(const QString& file, const QString& sql) const {
    db::Connection connection(serverParams(file));
    connection.connect();
    db::Transaction transaction(connection);
    db::Statement(transaction, sql).execute();
    transaction.commit();
  }

 private:
  QStringList created_;
};

TEST_F(ServerSession, LogsInOverTcpWithTheLoopbackAddress) {
  core::TDataBaseInfo info = createServerTenant(QStringLiteral("login"));
  core::TLoginInfo request = login();
  ScriptedMessages none;
  ASSERT_FALSE(session().ConnectDatabase(&info, &request));

  EXPECT_EQ(info.Path, QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(session().IBODatabase.params().database.startsWith(QStringLiteral("127.0.0.1:")));
  EXPECT_EQ(session().UserManager().UserName(), QStringLiteral("Anna Admin"));
  EXPECT_TRUE(session().Mitarbeiter->Active());
  EXPECT_TRUE(testing::programLog().contains(QStringLiteral("MAIN_CONNECT/protocol=tcp/ip")));
}

TEST_F(ServerSession, WrongPasswordOnTheServerLeavesTheSessionDisconnected) {
  core::TDataBaseInfo info = createServerTenant(QStringLiteral("wrong"));
  core::TLoginInfo request = login(QStringLiteral("Anna Admin"), QStringLiteral("falsch"));
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Das eingegebene Kennwort ist ungültig."));
  EXPECT_TRUE(session().ConnectDatabase(&info, &request));
  EXPECT_FALSE(session().IBODatabase.connected());
}

TEST_F(ServerSession, TenantSwitchMovesDataAndTheEventListener) {
  core::TDataBaseInfo first = createServerTenant(QStringLiteral("eins"));
  core::TDataBaseInfo second = createServerTenant(QStringLiteral("zwei"));
  execOnServer(second.DbName, QStringLiteral("insert into BRANCHE (BRANCHE) values ('Nur in zwei')"));
  core::TLoginInfo request = login();
  ASSERT_FALSE(session().ConnectDatabase(&first, &request));
  ASSERT_FALSE(session().BRANCHE->Locate(QStringLiteral("BRANCHE"), QStringLiteral("Nur in zwei")));

  ScriptedMessages none;
  ASSERT_FALSE(session().ConnectDatabase(&second, nullptr));
  EXPECT_TRUE(testing::programLog().contains(QStringLiteral("Refresh strategy: New client")));
  EXPECT_TRUE(session().BRANCHE->Locate(QStringLiteral("BRANCHE"), QStringLiteral("Nur in zwei")));

  int announcements = 0;
  session().hooks.announceReminders = [&] { ++announcements; };
  execOnServer(second.DbName, QStringLiteral("insert into TERMIN (ADRESS_IDV, BETREFF, INHABER, CREATOR, VISITED) "
                                             "values (1, 'Angebot', %1, %2, 1)")
                                  .arg(session().UserManager().User())
                                  .arg(session().UserManager().User() + 1));
  EXPECT_TRUE(QTest::qWaitFor([&] { return announcements > 0; }, 5000));
}

TEST_F(ServerSession, TwoUsersOnOneRowTheSecondWriterGetsTheSharedMessageAndFreshData) {
  core::TDataBaseInfo info = createServerTenant(QStringLiteral("konflikt"));
  execOnServer(info.DbName, QStringLiteral("insert into BRANCHE (BRANCHE) values ('Handel')"));
  core::TLoginInfo request = login();
  ASSERT_FALSE(session().ConnectDatabase(&info, &request));
  dataset::Dataset& branche = *session().BRANCHE;
  ASSERT_TRUE(branche.Locate(QStringLiteral("BRANCHE"), QStringLiteral("Handel")));

  // The other user holds an uncommitted change of the row: the post meets
  // the lock at once.
  db::Connection other(serverParams(info.DbName));
  other.connect();
  auto pending = std::make_unique<db::Transaction>(other);
  db::Statement(*pending, QStringLiteral("update BRANCHE set BRANCHE = 'Handel (Kollege)' where BRANCHE = 'Handel'"))
      .execute();
  branche.Edit();
  branche.fieldByName(QStringLiteral("BRANCHE")).setValue(QStringLiteral("Handel (meins)"));
  EXPECT_THROW(branche.Post(), db::ConcurrentChange);

  // Committed meanwhile: the refresh shows the other user's value.
  pending->commit();
  ScriptedMessages messages;
  messages.expect(ui::mrOk, concurrentChangeMessage());
  answerConcurrentChange();
  EXPECT_TRUE(branche.Locate(QStringLiteral("BRANCHE"), QStringLiteral("Handel (Kollege)")));

  // A second post over a change committed after the read is refused too.
  branche.Edit();
  branche.fieldByName(QStringLiteral("BRANCHE")).setValue(QStringLiteral("Handel (nochmal meins)"));
  execOnServer(info.DbName,
               QStringLiteral("update BRANCHE set BESCHREIBUNG = 'geändert' where BRANCHE = 'Handel (Kollege)'"));
  EXPECT_THROW(branche.Post(), db::ConcurrentChange);
}

}  // namespace
}  // namespace velmora::database
