#include "database/tenantcreate/file_sql_script.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "database/users/password_hash.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace velmora::database {
namespace {

db::ConnectionParams tenantAt(const QString& name) {
  db::ConnectionParams params;
  params.database = velmora::testing::tempDir() + QLatin1Char('/') + name + QStringLiteral(".fdb");
  return params;
}

QString writeScript(const QString& name, const QByteArray& text) {
  const QString path = velmora::testing::tempDir() + QLatin1Char('/') + name;
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return path;
}

TEST(FirstAdministrator, TheNewTenantHasExactlyOneAdministratorWithAHashedPassword) {
  const TFirstAdministrator chosen = database::testing::testAdministrator();
  database::testing::TempTenant tenant;
  db::Connection connection = tenant.connect();
  db::Transaction transaction(connection);
  db::Statement select(transaction,
                       QStringLiteral("SELECT MITARBEITER_ID, NAME, VORNAME, CODE, LEV, USERGROUP FROM WORKER"));
  db::Cursor rows = select.openCursor();
  ASSERT_TRUE(rows.fetch());
  EXPECT_GT(rows.value(QStringLiteral("MITARBEITER_ID")).toInt(), 0);
  EXPECT_EQ(rows.value(QStringLiteral("NAME")).toString(), chosen.Name);
  EXPECT_EQ(rows.value(QStringLiteral("VORNAME")).toString(), chosen.Vorname);
  EXPECT_EQ(rows.value(QStringLiteral("LEV")).toString(), QStringLiteral("RWDA"));
  EXPECT_EQ(rows.value(QStringLiteral("USERGROUP")).toInt(), 0);

  const QByteArray code = rows.value(QStringLiteral("CODE")).toString().toLatin1();
  EXPECT_FALSE(code.contains(chosen.Password.toUtf8()));
  EXPECT_TRUE(verifyPassword(chosen.Password, code));
  EXPECT_FALSE(verifyPassword(chosen.Password + QLatin1Char('x'), code));
  EXPECT_FALSE(rows.fetch()) << "exactly one user";
}

TEST(FirstAdministrator, TheCreationReportsTheKeyTheDatabaseGave) {
  db::testing::useEmbeddedEngine();
  const db::ConnectionParams params = tenantAt(QStringLiteral("keyed"));
  TFileSQLScript creator;
  creator.FileName = writeScript(QStringLiteral("keyed.kdt"),
                                 "CREATE GENERATOR G;\nALTER SEQUENCE G RESTART WITH 41;\n"
                                 "CREATE TABLE WORKER (MITARBEITER_ID INTEGER NOT NULL, NAME VARCHAR(200), "
                                 "VORNAME VARCHAR(200), CODE VARCHAR(128), LEV VARCHAR(100), USERGROUP INTEGER);\n"
                                 "SET TERM ^ ;\nCREATE TRIGGER T FOR WORKER BEFORE INSERT AS BEGIN "
                                 "NEW.MITARBEITER_ID = GEN_ID(G, 1); END^\nSET TERM ; ^\n");
  QString error;
  creator.CreateDatabase(params, database::testing::testAdministrator(), error);
  ASSERT_EQ(error, QString());
  EXPECT_EQ(creator.AdministratorId, 42);
  db::Connection connection(params);
  connection.connect();
  connection.dropDatabase();
}

// Entries that make no login create nothing.
TEST(FirstAdministrator, EntriesWithoutAPasswordOrANameCreateNothing) {
  db::testing::useEmbeddedEngine();
  struct Case {
    const char* label;
    TFirstAdministrator administrator;
    QString error;
  } cases[] = {
      {"no password",
       {QStringLiteral("Anna"), QStringLiteral("Admin"), QString()},
       QStringLiteral("Bitte geben Sie ein Kennwort für den Administrator ein.")},
      {"no name",
       {QStringLiteral(" "), QString(), QStringLiteral("geheim")},
       QStringLiteral("Bitte geben Sie den Namen des Administrators ein.")},
  };
  for (const Case& c : cases) {
    const db::ConnectionParams params = tenantAt(QString::fromUtf8(c.label).replace(' ', '-'));
    TFileSQLScript creator;
    creator.FileName = velmora::testing::sourceDir() + QStringLiteral("/runtime/System/corebase.kdt");
    QString error;
    creator.CreateDatabase(params, c.administrator, error);
    EXPECT_EQ(error, c.error) << c.label;
    EXPECT_FALSE(QFile::exists(params.database)) << c.label;
  }
}

// A script that runs but leaves no place for the administrator: the script
// is to blame, and the half-made tenant is removed.
TEST(FirstAdministrator, AFailedAdministratorStepLeavesNoTenantBehind) {
  db::testing::useEmbeddedEngine();
  const db::ConnectionParams params = tenantAt(QStringLiteral("nousers"));
  TFileSQLScript creator;
  creator.FileName = writeScript(QStringLiteral("nousers.kdt"), "CREATE TABLE A (X INTEGER);\n");
  QString error;
  creator.CreateDatabase(params, database::testing::testAdministrator(), error);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Systemdatei corebasic.kdt ist fehlerhaft."))) << error.toStdString();
  EXPECT_FALSE(QFile::exists(params.database));
  EXPECT_EQ(creator.AdministratorId, -1);
}

TEST(FirstAdministrator, AnExistingFileIsNeitherOverwrittenNorRemoved) {
  db::testing::useEmbeddedEngine();
  const db::ConnectionParams params = tenantAt(QStringLiteral("existing"));
  {
    QFile file(params.database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("someone's data");
  }
  TFileSQLScript creator;
  creator.FileName = velmora::testing::sourceDir() + QStringLiteral("/runtime/System/corebase.kdt");
  QString error;
  creator.CreateDatabase(params, database::testing::testAdministrator(), error);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datenbankdatei kann nicht geöffnet oder angelegt werden.")))
      << error.toStdString();
  EXPECT_EQ(velmora::testing::readFile(params.database), QByteArray("someone's data"));
}

}  // namespace
}  // namespace velmora::database
