#include "scripting/manager/tenant_update.h"

#include "core/services/velm_services.h"
#include "database/schemafuncs/schema_functions.h"
#include "database/session/schema_version.h"
#include "database/session/tests/session_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"
#include "scripting/engine/vmcompiler.h"
#include "scripting/manager/velm_scripts.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::scripting {
namespace {

using database::testing::SessionFixture;
using ui::testing::ScriptedMessages;

struct UpdateCase {
  const char* name;
  bool sqlFileShipped;  // without it the script fails half way
  bool opened;
};

// The session of an old tenant with the script host as the program has it:
// the script manager registered for "SCRIPTER", the engine module, and the
// shipped update script with its SQL file in the System folder.
class TenantUpdate : public SessionFixture, public ::testing::WithParamInterface<UpdateCase> {
 protected:
  void SetUp() override {
    core::registerServiceFactory(QStringLiteral("SCRIPTER"), [] { return std::make_unique<TvelmScripts>(); });
    const QString system = velmora::testing::homeDir() + QStringLiteral("/System/");
    const QString shipped = velmora::testing::sourceDir() + QStringLiteral("/runtime/System/");
    QDir().mkpath(system);
    QFile::remove(system + QStringLiteral("updateProto.vmf"));
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("updateProto.vmf"), system + QStringLiteral("updateProto.vmf")));
    for (const QString& sqlFile :
         {QStringLiteral("updateAdresseUpperIndexes.sql"), QStringLiteral("updateObjlinkzReversedIndex.sql")}) {
      QFile::remove(system + sqlFile);
      if (GetParam().sqlFileShipped) {
        ASSERT_TRUE(QFile::copy(shipped + sqlFile, system + sqlFile));
      }
    }
    SessionFixture::SetUp();
    session().hooks.runUpdateScript = runTenantUpdateScript;
  }
  void TearDown() override {
    SessionFixture::TearDown();
    database::ResetUpdateScriptData();
    core::registerServiceFactory(QStringLiteral("SCRIPTER"), {});
  }

  static int versionOf(const QString& file) {
    db::ConnectionParams params;
    params.database = file;
    db::Connection connection(params);
    connection.connect();
    db::Transaction read(connection);
    return database::readSchemaVersion(read).value_or(-1);
  }

  Tvmcompiler engine;
};

TEST_P(TenantUpdate, RunsTheShippedUpdateScriptAfterTheBackup) {
  execAsOtherUser(QStringLiteral("update KVRKEY set VERSIONINFO = '3900'"));
  execAsOtherUser(QStringLiteral("drop index ADRESSE_UPPER_ORT"));
  execAsOtherUser(QStringLiteral("drop index OBJLINKZ_WERT_REVERSED"));
  ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("Ihre Einstellungen erlauben ein automatisches Backup des Mandanten."));
  if (GetParam().sqlFileShipped)
    messages.expect(ui::mrOk, QStringLiteral("Eine Konvertierung der Adresslisten war nicht notwendig."));
  else
    messages.expect(ui::mrOk, QStringLiteral("Die Aktualisierung des Mandanten ist fehlgeschlagen."));

  core::TDataBaseInfo info = tenant();
  core::TLoginInfo request = login();
  EXPECT_EQ(session().ConnectDatabase(&info, &request), !GetParam().opened);

  EXPECT_EQ(session().IBODatabase.connected(), GetParam().opened);
  EXPECT_EQ(versionOf(tenantFile()), GetParam().opened ? 3901 : 3900);
  EXPECT_EQ(versionOf(tenantFolder() + QStringLiteral("/MANDANT.backup")), 3900);
  if (GetParam().opened) {
    db::Transaction read(session().IBODatabase);
    db::Statement count(read, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = "
                                             "'ADRESSE_UPPER_ORT' or RDB$INDEX_NAME = 'OBJLINKZ_WERT_REVERSED'"));
    db::Cursor rows = count.openCursor();
    ASSERT_TRUE(rows.fetch());
    EXPECT_EQ(rows.value(0).toInt(), 2);
  } else {
    EXPECT_TRUE(database::testing::programLog().contains(QStringLiteral("execute system script updateProto.vmf")));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TenantUpdate,
                         ::testing::Values(UpdateCase{"From3900To3901", true, true},
                                           UpdateCase{"FailingScriptIsRefusedCleanly", false, false}),
                         velmora::testing::caseName);

}  // namespace
}  // namespace velmora::scripting
