#include "core/subsystem/login_provider.h"
#include "database/connections/prepared_tenant.h"
#include "database/session/concurrent_change.h"
#include "database/session/prepare_connection.h"
#include "database/session/progress_window.h"
#include "database/session/schema_version.h"
#include "database/session/tests/session_fixture.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"

#include <QTest>

#include <functional>

namespace velmora::database {
namespace {

using testing::programLog;
using testing::SessionFixture;
using ui::testing::ScriptedMessages;

void expectCleanlyDisconnected(const TSYSTEMDATA& session) {
  EXPECT_FALSE(session.IBODatabase.connected());
  EXPECT_EQ(session.IBOTransaction(), nullptr);
  EXPECT_EQ(session.UserManager().User(), -1);
  EXPECT_FALSE(session.Mitarbeiter->Active());
  EXPECT_FALSE(IsProgressWindowShown());
}

// --- Bad input: each refusal shows its message and leaves nothing open. ---

struct BadInput {
  friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(SessionFixture&, core::TDataBaseInfo&, core::TLoginInfo&)> prepare;
  const char* message;       // part of the one box shown; empty: none
  unsigned char noticeKind;  // service notice page; 0: none
};

class SessionBadInput : public SessionFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(SessionBadInput, IsRefusedWithItsMessageAndLeavesTheSessionDisconnected) {
  core::TDataBaseInfo info = tenant();
  core::TLoginInfo request = login();
  GetParam().prepare(*this, info, request);
  std::vector<unsigned char> notices;
  session().showServiceNotice = [&notices](unsigned char kind) { notices.push_back(kind); };

  ScriptedMessages messages;
  if (*GetParam().message) messages.expect(ui::mrOk, QString::fromUtf8(GetParam().message));
  EXPECT_TRUE(session().ConnectDatabase(&info, &request));

  expectCleanlyDisconnected(session());
  EXPECT_EQ(notices,
            GetParam().noticeKind ? std::vector<unsigned char>{GetParam().noticeKind} : std::vector<unsigned char>{});
  EXPECT_FALSE(core::applicationTag().abandoned());
}

const char kOpenFailed[] = "Die Datenbank konnte aus folgendem Grund nicht geöffnet werden: ";

INSTANTIATE_TEST_SUITE_P(
    Table, SessionBadInput,
    ::testing::Values(
        BadInput{"WrongPassword", [](auto&, auto&, auto& l) { l.Pwd = QStringLiteral("falsch"); },
                 "Das eingegebene Kennwort ist ungültig.", 0},
        BadInput{"EmptyPassword", [](auto&, auto&, auto& l) { l.Pwd.clear(); },
                 "Das eingegebene Kennwort ist ungültig.", 0},
        BadInput{"UnknownUser", [](auto&, auto&, auto& l) { l.Username = QStringLiteral("Bert Unbekannt"); },
                 "Der Benutzer ist unbekannt. Bitte auf Groß- und Kleinschreibung achten!", 0},
        BadInput{"NameInOtherCase", [](auto&, auto&, auto& l) { l.Username = QStringLiteral("anna admin"); },
                 "Der Benutzer ist unbekannt.", 0},
        BadInput{"LockedProfile",
                 [](SessionFixture& f, auto&, auto&) {
                   f.execAsOtherUser(QStringLiteral("update WORKER set USERGROUP = 1"));
                 },
                 "Das Benutzerprofil ist gesperrt. Zugriff verweigert.", 0},
        BadInput{"SameNameTwice",
                 [](SessionFixture& f, auto&, auto&) {
                   f.execAsOtherUser(QStringLiteral(
                       "insert into WORKER (NAME, VORNAME, USERGROUP, LEV) values ('Anna', 'Admin', 0, 'R')"));
                 },
                 "Das eingegebene Kennwort ist ungültig.", 0},
        BadInput{"MissingFile", [](auto&, auto& i, auto&) { i.DbName = QStringLiteral("FEHLT.GDB"); },
                 "Die Datenbank konnte aus folgendem Grund nicht geöffnet werden: Die Datenbankdatei kann nicht "
                 "geöffnet oder angelegt werden.",
                 0},
        BadInput{"NotADatabase",
                 [](SessionFixture& f, auto& i, auto&) {
                   QFile file(f.tenantFolder() + QStringLiteral("/KAPUTT.GDB"));
                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                   file.write(QByteArray(8192, 'x'));
                   i.DbName = QStringLiteral("KAPUTT.GDB");
                 },
                 "Die Datenbank konnte aus folgendem Grund nicht geöffnet werden: Die Datei ist keine Datenbank", 0},
        BadInput{
            "ServerNotAnswering",
            [](auto&, auto& i, auto&) {
              i.Local = core::TConnectionType::ctServer;
              i.Path = QStringLiteral("127.0.0.1/3059");
              i.DbName = QStringLiteral("/daten/MANDANT.GDB");
            },
            "Die Datenbank konnte aus folgendem Grund nicht geöffnet werden: Die Verbindung zur Datenbank kam nicht "
            "zustande",
            0},
        BadInput{"OlderSchemaWithoutUpdater",
                 [](SessionFixture& f, auto&, auto&) {
                   f.execAsOtherUser(QStringLiteral("update KVRKEY set VERSIONINFO = '3900'"));
                 },
                 "Der Mandant wurde mit einer älteren Version erstellt und muss aktualisiert werden.", 0},
        BadInput{"NewerSchema",
                 [](SessionFixture& f, auto&, auto&) {
                   f.execAsOtherUser(QStringLiteral("update KVRKEY set VERSIONINFO = '3902'"));
                 },
                 "", 2},
        BadInput{"UnreadableVersion",
                 [](SessionFixture& f, auto&, auto&) { f.execAsOtherUser(QStringLiteral("delete from KVRKEY")); }, "",
                 1}),
    velmora::testing::caseName);

// The box tells the user in German; Firebird's own message and its codes go
// to the program log.
TEST_F(SessionFixture, AnOpenFailureLogsFirebirdsMessageWithItsCodes) {
  core::TDataBaseInfo info = tenant();
  info.DbName = QStringLiteral("FEHLT.GDB");
  core::TLoginInfo request = login();
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QString::fromUtf8(kOpenFailed));
  EXPECT_TRUE(session().ConnectDatabase(&info, &request));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_FALSE(messages.shown().front().text.contains(QStringLiteral("I/O error")));
  const QString log = testing::programLog();
  EXPECT_TRUE(log.contains(QStringLiteral("EXCEPTION:AUTOHANDLE:COMPONENT=MAIN_CONNECT:ERROR=I/O error")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("(ISC 335544344"))) << log.toStdString();
}

// --- The sequence. ---

TEST_F(SessionFixture, LoginOpensTenantUserAndMasterTablesThroughEveryProgressStep) {
  core::TDataBaseInfo info = tenant();
  core::TLoginInfo request = login(QStringLiteral("  Admin, Anna "));
  int positionAtDesktopStep = -1;
  QString infoAtDesktopStep;
  session().hooks.reloadDesktop = [&] {
    positionAtDesktopStep = ProgressWindowPosition();
    infoAtDesktopStep = ProgressWindowInfo();
  };

  ScriptedMessages none;
  ASSERT_FALSE(session().ConnectDatabase(&info, &request));

  EXPECT_TRUE(session().IBODatabase.connected());
  EXPECT_GT(session().UserManager().User(), 0);
  EXPECT_EQ(session().UserManager().UserName(), QStringLiteral("Anna Admin"));
  EXPECT_EQ(positionAtDesktopStep, 80);
  EXPECT_EQ(infoAtDesktopStep, QStringLiteral("Desktop aktualisieren..."));
  EXPECT_FALSE(IsProgressWindowShown());

  ASSERT_TRUE(session().Mitarbeiter->Active());
  EXPECT_EQ(session().Mitarbeiter->fieldByName(QStringLiteral("MitarbeiterInfo")).asString(),
            QStringLiteral("Anna Admin"));
  EXPECT_EQ(session().Mitarbeiter->findField(QStringLiteral("CODE")), nullptr);
  EXPECT_TRUE(session().PRODUKT->Active());
  EXPECT_FALSE(session().MasterDataFailed);

  const QString log = programLog();
  for (const char* line : {"Refresh strategy: New start", "MAIN_CONNECT/protocol=local",
                           "MAIN_CONNECT/DatabaseName = ", "Database opened.", "finished refreshsysdata"})
    EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
  EXPECT_FALSE(log.contains(testing::testAdministrator().Password));
}

TEST_F(SessionFixture, SoftRestartNeitherLogsInAgainNorChecksTheVersion) {
  core::TDataBaseInfo info = tenant();
  core::TLoginInfo request = login();
  ASSERT_FALSE(session().ConnectDatabase(&info, &request));
  const int user = session().UserManager().User();
  bool refreshActivated = false;
  session().hooks.setRefreshActive = [&](bool on) { refreshActivated = on; };
  execAsOtherUser(QStringLiteral("update KVRKEY set VERSIONINFO = '3902'"));
  execAsOtherUser(QStringLiteral("update WORKER set USERGROUP = 1"));
  execAsOtherUser(QStringLiteral("insert into BRANCHE (BRANCHE) values ('Neu vom Kollegen')"));

  ScriptedMessages none;
  EXPECT_FALSE(session().ConnectDatabase(nullptr, nullptr));

  EXPECT_TRUE(session().IBODatabase.connected());
  EXPECT_EQ(session().UserManager().User(), user);
  EXPECT_TRUE(refreshActivated);
  EXPECT_TRUE(session().BRANCHE->Locate(QStringLiteral("BRANCHE"), QStringLiteral("Neu vom Kollegen")));
  EXPECT_TRUE(programLog().contains(QStringLiteral("Refresh strategy: Soft restart")));
  EXPECT_TRUE(programLog().contains(QStringLiteral("MAIN_CONNECT/already connected.")));
}

TEST_F(SessionFixture, NewClientSwitchesToTheOtherTenantForSessionAndPrivateConnections) {
  core::TDataBaseInfo first = tenant();
  core::TLoginInfo request = login();
  ASSERT_FALSE(session().ConnectDatabase(&first, &request));

  const QString secondFile = tenantFolder() + QStringLiteral("/ZWEITER.GDB");
  ASSERT_TRUE(QFile::copy(tenantFile(), secondFile));
  {
    db::ConnectionParams params;
    params.database = secondFile;
    db::Connection other(params);
    other.connect();
    db::Transaction transaction(other);
    db::Statement(transaction, QStringLiteral("insert into BRANCHE (BRANCHE) values ('Nur im zweiten')")).execute();
    transaction.commit();
  }
  core::TDataBaseInfo second = localInfo(tenantFolder(), QStringLiteral("ZWEITER.GDB"));

  ScriptedMessages none;
  ASSERT_FALSE(session().ConnectDatabase(&second, nullptr));  // the prepared login is used again

  EXPECT_TRUE(programLog().contains(QStringLiteral("Refresh strategy: New client")));
  EXPECT_TRUE(session().BRANCHE->Locate(QStringLiteral("BRANCHE"), QStringLiteral("Nur im zweiten")));
  db::Connection privateConnection;
  session().SetupConnection(privateConnection);
  EXPECT_EQ(privateConnection.params().database, secondFile);
  EXPECT_EQ(session().PreparedDatabaseInfo()->DbName, QStringLiteral("ZWEITER.GDB"));
}

TEST_F(SessionFixture, WithoutAPreparedTenantTheSequenceAndSetupConnectionRaise) {
  clearPreparedTenant();
  try {
    session().ConnectDatabase(nullptr, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const NoPreparedTenant& e) {
    EXPECT_STREQ(e.what(), "No prepared connection info found! RefreshSystemDatabase.");
  }
  db::Connection connection;
  EXPECT_THROW(session().SetupConnection(connection), NoPreparedTenant);
  std::unique_ptr<core::TLoginInfo> found;
  EXPECT_THROW(session().Login(found, nullptr), db::DatabaseError);
  EXPECT_FALSE(IsProgressWindowShown());
}

// --- Connection settings. ---

struct SettingsCase {
  friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  core::TConnectionType kind;
  const char* path;
  const char* dbName;
  const char* database;  // the connect string
  const char* pathAfter;
  const char* logLine;  // empty: no protocol line
};

class ConnectionSettings : public SessionFixture, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ConnectionSettings, FollowTheConnectionKind) {
  const SettingsCase& c = GetParam();
  subSystem().InternalOptions().DBAPassword = QStringLiteral("Server-Kennwort");
  subSystem().InternalOptions().StdLangDriver = QStringLiteral("WIN1252");
  core::TDataBaseInfo info;
  info.Local = c.kind;
  info.Path = QString::fromUtf8(c.path);
  info.DbName = QString::fromUtf8(c.dbName);

  const db::ConnectionParams params = tenantConnectionParams(info, subSystem());

  EXPECT_EQ(params.database, QString::fromUtf8(c.database));
  EXPECT_EQ(info.Path, QString::fromUtf8(c.pathAfter));
  EXPECT_EQ(params.user, QStringLiteral("SYSDBA"));
  EXPECT_EQ(params.password, QStringLiteral("Server-Kennwort"));
  EXPECT_EQ(params.charset, QStringLiteral("WIN1252"));
  EXPECT_EQ(params.dialect, 3);
  if (*c.logLine) {
    EXPECT_TRUE(programLog().contains(QString::fromUtf8(c.logLine)));
  }
  EXPECT_FALSE(programLog().contains(QStringLiteral("Server-Kennwort")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConnectionSettings,
    ::testing::Values(SettingsCase{"Local", core::TConnectionType::ctLocal, "/daten/crm", "MANDANT.fdb",
                                   "/daten/crm/MANDANT.fdb", "/daten/crm", "MAIN_CONNECT/protocol=local"},
                      SettingsCase{"ServerLocalhost", core::TConnectionType::ctServer, "LocalHost", "/srv/crm/M.GDB",
                                   "127.0.0.1:/srv/crm/M.GDB", "127.0.0.1", "MAIN_CONNECT/protocol=tcp/ip"},
                      SettingsCase{"Novell", core::TConnectionType::ctnovell, "CRMDATA.GDB@Servername", "",
                                   "CRMDATA.GDB@Servername", "CRMDATA.GDB@Servername", "MAIN_CONNECT/protocol=novell"},
                      SettingsCase{"Offline", core::TConnectionType::ctOffline, "/daten/offline.gdb", "",
                                   "/daten/offline.gdb", "/daten/offline.gdb", ""}),
    velmora::testing::caseName);

TEST_F(SessionFixture, ServerTenantGivenAsLocalhostKeepsTheLoopbackAddressInItsRecord) {
  core::TDataBaseInfo info;
  info.Local = core::TConnectionType::ctServer;
  info.Path = QStringLiteral("localhost/3059");  // nobody answers there
  info.DbName = QStringLiteral("/srv/M.GDB");
  core::TDataBaseInfo exact = info;
  exact.Path = QStringLiteral("localhost");
  core::TLoginInfo request = login();
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QString::fromUtf8(kOpenFailed));
  session().RefreshSystemDatabase(&info, &request);
  EXPECT_EQ(info.Path, QStringLiteral("localhost/3059"));  // only the exact name is replaced
  tenantConnectionParams(exact, subSystem());
  EXPECT_EQ(exact.Path, QStringLiteral("127.0.0.1"));
}

// --- Schema update of an old tenant. ---

struct UpdateCase {
  friend void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  ui::ModalResult answer;
  bool updaterRaisesVersion;
  bool backupTargetBlocked;
  bool failed;
};

class SchemaUpdate : public SessionFixture, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(SchemaUpdate, RunsOnlyAfterYesAndABackupTakenWhileTheFileIsFree) {
  const UpdateCase& c = GetParam();
  execAsOtherUser(QStringLiteral("update KVRKEY set VERSIONINFO = '3900'"));
  const QString backup = tenantFolder() + QStringLiteral("/MANDANT.backup");
  if (c.backupTargetBlocked) {
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/blockiert")));
  }
  std::optional<int> versionInBackup;
  bool updaterRan = false;
  session().hooks.runUpdateScript = [&](db::Connection&, db::Transaction& transaction) {
    updaterRan = true;
    if (!c.backupTargetBlocked) {
      db::ConnectionParams params;
      params.database = backup;
      db::Connection copy(params);
      copy.connect();
      db::Transaction read(copy);
      versionInBackup = readSchemaVersion(read);
    }
    if (c.updaterRaisesVersion)
      db::Statement(transaction, QStringLiteral("update KVRKEY set VERSIONINFO = '3901'")).execute();
  };

  ScriptedMessages messages;
  messages.expect(c.answer, QStringLiteral("Ihre Einstellungen erlauben ein automatisches Backup des Mandanten."));
  if (c.backupTargetBlocked) messages.expect(ui::mrNo, QStringLiteral("beim erstellen der Sicherungskopie"));
  if (c.answer == ui::mrYes && !c.backupTargetBlocked && !c.updaterRaisesVersion)
    messages.expect(ui::mrOk, QStringLiteral("Die Aktualisierung des Mandanten ist fehlgeschlagen."));

  core::TDataBaseInfo info = tenant();
  core::TLoginInfo request = login();
  EXPECT_EQ(session().ConnectDatabase(&info, &request), c.failed);

  EXPECT_EQ(session().IBODatabase.connected(), !c.failed);
  EXPECT_EQ(session().Mitarbeiter->Active(), !c.failed);
  EXPECT_EQ(updaterRan, c.answer == ui::mrYes && !c.backupTargetBlocked);
  if (updaterRan) {
    EXPECT_EQ(versionInBackup, 3900);
  }
  if (c.answer == ui::mrNo) {
    EXPECT_FALSE(QFile::exists(backup));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SchemaUpdate,
                         ::testing::Values(UpdateCase{"AnsweredNo", ui::mrNo, true, false, true},
                                           UpdateCase{"Updated", ui::mrYes, true, false, false},
                                           UpdateCase{"ScriptLeftOldVersion", ui::mrYes, false, false, true},
                                           UpdateCase{"BackupFailedAndStopped", ui::mrYes, true, true, true}),
                         velmora::testing::caseName);

// --- Master tables, concurrent changes, lookups and the event. ---

class LoggedInSession : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
  }
};

TEST_F(LoggedInSession, FirstMasterTableThatFailsStopsTheRestAndIsReported) {
  session().switchdatabases(false);
  session().AKTION->setSql(QStringLiteral("select * from KEINE_AKTIONEN"));
  session().switchdatabases(true);

  EXPECT_TRUE(session().MasterDataFailed);
  EXPECT_TRUE(session().Mitarbeiter->Active());
  for (dataset::Dataset* table :
       {session().AKTION, session().EIGENSCHAFT, session().DOCVORLAGEN, session().BRANCHE, session().PRODUKT})
    EXPECT_FALSE(table->Active());
  EXPECT_TRUE(programLog().contains(QStringLiteral("COMPONENT=tsystemdata.switchdatabases")));
}

TEST_F(LoggedInSession, PostOverAnotherUsersChangeIsAnsweredWithTheSharedMessageAndFreshData) {
  execAsOtherUser(QStringLiteral("insert into BRANCHE (BRANCHE) values ('Handel')"));
  session().RefreshStammdata();
  dataset::Dataset& branche = *session().BRANCHE;
  ASSERT_TRUE(branche.Locate(QStringLiteral("BRANCHE"), QStringLiteral("Handel")));

  branche.Edit();
  branche.fieldByName(QStringLiteral("BRANCHE")).setValue(QStringLiteral("Handel (meins)"));
  execAsOtherUser(QStringLiteral("update BRANCHE set BRANCHE = 'Handel (Kollege)' where BRANCHE = 'Handel'"));
  EXPECT_THROW(branche.Post(), db::ConcurrentChange);

  QVariant locatedAgain;
  session().hooks.currentAddressId = [] { return QVariant(42); };
  session().hooks.locateAddress = [&](const QVariant& id) { locatedAgain = id; };
  ScriptedMessages messages;
  messages.expect(ui::mrOk, concurrentChangeMessage());
  answerConcurrentChange();

  EXPECT_EQ(messages.shown().at(0).kind, ui::MessageKind::Warning);
  EXPECT_TRUE(branche.Locate(QStringLiteral("BRANCHE"), QStringLiteral("Handel (Kollege)")));
  EXPECT_FALSE(branche.Locate(QStringLiteral("BRANCHE"), QStringLiteral("Handel (meins)")));
  EXPECT_EQ(locatedAgain, QVariant(42));
}

TEST_F(LoggedInSession, LookupsReadTheSessionsTenant) {
  const int me = session().UserManager().User();
  execAsOtherUser(QStringLiteral("insert into BRANCHE (BRANCHE_ID, BRANCHE) values (77, 'Maschinenbau')"));
  execAsOtherUser(
      QStringLiteral("insert into AKTION (AKTION_NAME, LISTART, MITARBEITER) values ('Meine', 1, %1)").arg(me));
  execAsOtherUser(
      QStringLiteral("insert into AKTION (AKTION_NAME, LISTART, MITARBEITER) values ('Fremde', 1, %1)").arg(me + 1));
  execAsOtherUser(
      QStringLiteral("insert into AKTION (AKTION_NAME, LISTART, MITARBEITER) values ('Liste', 0, %1)").arg(me));
  session().RefreshDatabases();

  EXPECT_EQ(session().GetUserName(me), QStringLiteral("Anna Admin"));
  EXPECT_EQ(session().GetUserName(me + 100), QString());
  EXPECT_EQ(session().GetBrancheName(77), QStringLiteral("Maschinenbau"));
  EXPECT_EQ(session().GetBrancheName(78), QString());
  auto names = [](const InfList& list) {
    QStringList out;
    for (const InfListItem& item : list) out << item.text;
    out.sort();
    return out;
  };
  EXPECT_EQ(names(session().GetTelefonaktionen(true)), QStringList{QStringLiteral("Meine")});
  EXPECT_EQ(names(session().GetTelefonaktionen(false)),
            (QStringList{QStringLiteral("Fremde"), QStringLiteral("Meine")}));
  ASSERT_NE(session().FindUser(QStringLiteral("Anna Admin")), nullptr);
  EXPECT_TRUE(session().FindUser(QStringLiteral("Anna Admin"))->Pwd.isEmpty());
}

TEST_F(LoggedInSession, AppointmentAssignedByAnotherUserRaisesTheReminderAnnouncement) {
  int announcements = 0;
  session().hooks.announceReminders = [&] { ++announcements; };
  execAsOtherUser(QStringLiteral("insert into TERMIN (ADRESS_IDV, BETREFF, INHABER, CREATOR, VISITED) "
                                 "values (1, 'Rückruf', %1, %2, 1)")
                      .arg(session().UserManager().User())
                      .arg(session().UserManager().User() + 1));
  EXPECT_TRUE(QTest::qWaitFor([&] { return announcements > 0; }, 5000));
  EXPECT_TRUE(programLog().contains(QStringLiteral("TSYSTEMDATA.IB_Events1EventAlert")));
}

// --- The login loop driven by the session. ---

class EndingLoginDialogs : public core::LoginDialogProvider {
 public:
  explicit EndingLoginDialogs(const TSYSTEMDATA& session) : session_(session) {}
  bool loginRunningSeen = false;
  core::TDBOperation ShowLoginDialog(core::TvelmSubSystem&, core::TLoginInfo&, const QString&) override {
    loginRunningSeen = session_.LoginRunning;
    return core::TDBOperation::terminate;
  }
  std::unique_ptr<core::TDataBaseInfo> ShowNewMandantDialog(core::TvelmSubSystem&) override { return nullptr; }
  std::unique_ptr<core::TDataBaseInfo> ShowConnectDialog(core::TvelmSubSystem&) override { return nullptr; }
  bool CreateMandantDatabase(core::TvelmSubSystem&, const core::TDataBaseInfo&) override { return false; }
  bool TestConnection(core::TvelmSubSystem&, const core::TDataBaseInfo&) override { return false; }
  bool Login(core::TvelmSubSystem&, core::TLoginInfo&) override { return false; }
  void RunEnvironmentTest(core::TvelmSubSystem&) override {}

 private:
  const TSYSTEMDATA& session_;
};

class RunningProgram : public core::LoginLoopHost {
 public:
  bool mainWindowExists() const override { return true; }
  void abandonStart() override { abandoned = true; }
  bool abandoned = false;
};

TEST_F(SessionFixture, RunLoginMarksTheSessionBusyWhileTheLoopRuns) {
  EndingLoginDialogs dialogs(session());
  RunningProgram program;
  subSystem().setLoginDialogProvider(&dialogs);
  subSystem().setLoginLoopHost(&program);

  session().RunLogin();

  EXPECT_TRUE(dialogs.loginRunningSeen);
  EXPECT_FALSE(session().LoginRunning);
  EXPECT_FALSE(program.abandoned);
  subSystem().setLoginDialogProvider(nullptr);
  subSystem().setLoginLoopHost(nullptr);
}

}  // namespace
}  // namespace velmora::database
