#include "core/options/tests/fresh_settings.h"
#include "core/subsystem/login_provider.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "core/tenants/tenant_list_store.h"
#include "platform/db/database_error.h"
#include "platform/registry/registry_error.h"
#include "platform/ui/termination.h"
#include "platform/ui/testing/scripted_messages.h"

#include <deque>
#include <stdexcept>

namespace velmora::core {
namespace {

// The session layer's part of the loop, scripted: the start dialog answers
// with the queued actions, the database steps with the set results.
class ScriptedProvider : public LoginDialogProvider {
 public:
  TDBOperation ShowLoginDialog(TvelmSubSystem&, TLoginInfo& login, const QString& userNameText) override {
    userNameTexts << userNameText;
    if (actions.empty()) throw std::logic_error("the start dialog was shown once too often");
    const TDBOperation action = actions.front();
    actions.pop_front();
    login.FileName = clientConfig;
    return action;
  }
  std::unique_ptr<TDataBaseInfo> ShowNewMandantDialog(TvelmSubSystem&) override { return dialogRecord(); }
  std::unique_ptr<TDataBaseInfo> ShowConnectDialog(TvelmSubSystem&) override { return dialogRecord(); }
  bool CreateMandantDatabase(TvelmSubSystem&, const TDataBaseInfo&) override { return createResult; }
  bool TestConnection(TvelmSubSystem& sub, const TDataBaseInfo& info) override {
    tested << info.Description;
    const bool connects = next(connects_, true);
    if (!connects) sub.LastConnectionErr = TvelmSubSystem::ExplainConnectionError(QStringLiteral("335544344"));
    return connects;
  }
  bool Login(TvelmSubSystem&, TLoginInfo&) override {
    ++logins;
    if (next(loginThrows_, false)) {
      if (loginError) throw *loginError;
      throw std::runtime_error("Invalid connection path");
    }
    return true;
  }
  void RunEnvironmentTest(TvelmSubSystem&) override { ++environmentTests; }

  std::unique_ptr<TDataBaseInfo> dialogRecord() {
    if (!record) return nullptr;
    return std::make_unique<TDataBaseInfo>(*record);
  }

  std::deque<TDBOperation> actions;
  std::optional<TDataBaseInfo> record;  // what the tenant dialogs give; none: cancelled
  QString clientConfig;
  bool createResult = true;
  std::deque<bool> connects_;                   // the results of the next connection tests; true when empty
  std::deque<bool> loginThrows_;                // whether the next logins fail; false when empty
  std::optional<db::DatabaseError> loginError;  // how they fail; none: a plain error
  QStringList userNameTexts;
  QStringList tested;
  int environmentTests = 0;
  int logins = 0;

 private:
  static bool next(std::deque<bool>& results, bool whenEmpty) {
    if (results.empty()) return whenEmpty;
    const bool result = results.front();
    results.pop_front();
    return result;
  }
};

class RecordingHost : public LoginLoopHost {
 public:
  bool mainWindowExists() const override { return mainWindow; }
  void abandonStart() override { ++abandoned; }
  bool mainWindow = false;
  int abandoned = 0;
};

class LoginLoopTest : public testing::FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    sub.MultiDatabaseObject = &tenants;
    tenants.velmSubSystem = &sub;
    sub.setLoginDialogProvider(&provider);
    sub.setLoginLoopHost(&host);
  }
  void TearDown() override {
    detail::setTenantListWriteHookForTesting({});
    ui::resetTerminationForTesting();
  }

  static TDataBaseInfo tenantRecord(const char* name, TConnectionType kind) {
    TDataBaseInfo info;
    info.Description = QString::fromUtf8(name);
    info.Path = QStringLiteral("/srv/mandanten");
    info.DbName = QStringLiteral("neu.fdb");
    info.Local = kind;
    return info;
  }

  TvelmSubSystem sub;
  TvelmMultiDatabase tenants;
  ScriptedProvider provider;
  RecordingHost host;
};

TEST_F(LoginLoopTest, WithoutTheSessionLayerTheStartEndsAtTheLoginStep) {
  sub.setLoginDialogProvider(nullptr);
  sub.ShowLogin(nullptr);
  EXPECT_EQ(host.abandoned, 1);
  EXPECT_TRUE(logText().contains(QStringLiteral("login step reached")));
}

TEST_F(LoginLoopTest, TheDialogReturnsAfterEachActionUntilALoginSucceeds) {
  provider.actions = {TDBOperation::cancel,   TDBOperation::dbnew, TDBOperation::dbdiagnose,
                      TDBOperation::envcheck, TDBOperation::login, TDBOperation::login};
  provider.loginThrows_ = {true, false};  // the first login fails, the second succeeds
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk,
                  QStringLiteral("Fehler während des Anmeldeprozess aufgetreten:\n\"Invalid connection path\"\n"
                                 "Hinweis: Die Verbindungsparameter"));
  TLoginInfo last;
  last.FirstName = QStringLiteral("Erika");
  last.Username = QStringLiteral("mustermann");

  sub.ShowLogin(&last);
  EXPECT_EQ(provider.userNameTexts.size(), 6);
  EXPECT_EQ(provider.userNameTexts.first(), QStringLiteral("Erika mustermann"));
  EXPECT_EQ(provider.userNameTexts.last(), QString());
  EXPECT_EQ(provider.environmentTests, 1);
  EXPECT_TRUE(provider.tested.isEmpty());  // no tenant chosen to diagnose
  EXPECT_EQ(provider.logins, 2);
  EXPECT_EQ(host.abandoned, 0);
}

// A login the database refuses is explained in German; Firebird's message
// and codes go to the log.
TEST_F(LoginLoopTest, ADatabaseErrorOfTheLoginIsToldInGermanAndLoggedInFull) {
  provider.actions = {TDBOperation::login, TDBOperation::login};
  provider.loginThrows_ = {true, false};
  provider.loginError = db::DatabaseError(QStringLiteral("Unable to complete network request to host \"dbhost\"."),
                                          {db::isc::networkError}, -902, QStringLiteral("08006"));
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Fehler während des Anmeldeprozess aufgetreten:\n\"Die Verbindung zur "
                                           "Datenbank kam nicht zustande"));
  sub.ShowLogin(nullptr);
  EXPECT_FALSE(messages.shown().front().text.contains(QStringLiteral("Unable to complete")));
  EXPECT_TRUE(
      logText().contains(QStringLiteral("Unable to complete network request to host \"dbhost\". (ISC "
                                        "335544721, SQLCODE -902)")));
}

TEST_F(LoginLoopTest, TerminateAbandonsTheStartOnlyBeforeTheMainWindowExists) {
  for (const bool mainWindow : {false, true}) {
    SCOPED_TRACE(mainWindow);
    host = RecordingHost();
    host.mainWindow = mainWindow;
    provider.actions = {TDBOperation::terminate};
    sub.ShowLogin(nullptr);
    EXPECT_EQ(host.abandoned, mainWindow ? 0 : 1);
    EXPECT_TRUE(provider.actions.empty());
  }
}

TEST_F(LoginLoopTest, ANewTenantIsRegisteredAndItsConnectionShown) {
  provider.actions = {TDBOperation::dbnew, TDBOperation::terminate};
  provider.record = tenantRecord("Neu", TConnectionType::ctLocal);
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("öffnen möchten:\n\n/srv/mandanten/neu.fdb\n\nVerwendetes Protokoll: "
                                           "\"auf diesem Computer TCP/IP\"\n\nDer Mandant wurde registriert und kann "
                                           "im Drop-Down \"Mandaten\" ausgewählt werden. Melden Sie sich mit dem "
                                           "beim Anlegen gewählten Administrator und seinem Kennwort an."));
  sub.ShowLogin(nullptr);
  EXPECT_EQ(tenants.Server, QStringList{"Neu"});
  EXPECT_EQ(tenants.Path, QStringList{"/srv/mandanten/"});
}

TEST_F(LoginLoopTest, AFailedCreationRegistersNothing) {
  provider.actions = {TDBOperation::dbnew, TDBOperation::terminate};
  provider.record = tenantRecord("Neu", TConnectionType::ctServer);
  provider.createResult = false;
  ui::testing::ScriptedMessages messages;  // no box of its own: the creation showed its error
  sub.ShowLogin(nullptr);
  EXPECT_EQ(tenants.Count(), 0);
}

TEST_F(LoginLoopTest, ConnectingATenantReportsEachOutcome) {
  struct Case {
    const char* name;
    bool connects;
    bool saveFails;
    const char* box;
    int tenantsAfter;
  };
  const Case cases[] = {
      {"connected", true, false, "Der Mandant konnte verbunden werden und wurde im Drop-Down \"Mandant\" registriert.",
       2},
      {"connection failed", false, false, "Verbindungsfehler: \n\"335544344\"\nHinweis: Die Datenbankdatei", 1},
      {"registry failed", true, true, "Registrierungsfehler :SaveToReg:", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    tenants.Server.clear();
    tenants.Path.clear();
    tenants.ConnectionType.clear();
    tenants.TableName.clear();
    tenants.AddOrUpdate(QStringLiteral("Alt"), QStringLiteral("/alt"), QStringLiteral("L"), QStringLiteral("alt.gdb"));
    provider.actions = {TDBOperation::dbconnect, TDBOperation::terminate};
    provider.record = tenantRecord("Verbunden", TConnectionType::ctServer);
    provider.connects_ = {c.connects};
    if (c.saveFails) {
      detail::setTenantListWriteHookForTesting(
          [](const QString& change) { throw registry::RegistryError(registry::RegistryError::Kind::Io, change); });
    }
    ui::testing::ScriptedMessages messages;
    messages.expect(ui::mrOk, QString::fromUtf8(c.box));
    sub.ShowLogin(nullptr);
    detail::setTenantListWriteHookForTesting({});
    EXPECT_EQ(tenants.Count(), c.tenantsAfter);  // after a failed save the list is read again
    EXPECT_EQ(tenants.Server.first(), QStringLiteral("Alt"));
    EXPECT_EQ(provider.tested, QStringList{"Verbunden"});
    provider.tested.clear();
  }
}

TEST_F(LoginLoopTest, DiagnoseTestsTheChosenTenant) {
  tenants.AddOrUpdate(QStringLiteral("Erster"), QStringLiteral("/a"), QStringLiteral("L"), QStringLiteral("a.gdb"));
  tenants.AddOrUpdate(QStringLiteral("Zweiter"), QStringLiteral("srv"), QStringLiteral("S"), QStringLiteral("b.gdb"));
  sub.DiagnoseIndex = 1;
  provider.actions = {TDBOperation::dbdiagnose, TDBOperation::dbdiagnose, TDBOperation::terminate};
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Mandant erfolgreich verbunden"));
  messages.expect(ui::mrOk, QStringLiteral("Verbindungsfehler:\n\"335544344\""));
  provider.connects_ = {true, false};
  sub.ShowLogin(nullptr);
  EXPECT_EQ(provider.tested, (QStringList{"Zweiter", "Zweiter"}));
}

TEST_F(LoginLoopTest, ATenantFromAClientConfigurationFileIsConnected) {
  const QString file = homeFolder() + QStringLiteral("/client.ini");
  QFile ini(file);
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Client]\r\nProtocol=S\r\nURL=dbhost\r\nDbName=/data/k.gdb\r\nName=Kunde\r\n");
  ini.close();
  provider.actions = {TDBOperation::loadfromini, TDBOperation::terminate};
  provider.clientConfig = file;
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte verbunden werden"));
  sub.ShowLogin(nullptr);
  EXPECT_EQ(tenants.Server, QStringList{"Kunde"});
  EXPECT_EQ(tenants.Path, QStringList{"dbhost"});
  EXPECT_EQ(tenants.ConnectionType, QStringList{"S"});
}

TEST_F(LoginLoopTest, AnActionThatDoesNotLeadBackEndsTheLoop) {
  provider.actions = {TDBOperation::dbchange};
  sub.ShowLogin(nullptr);
  EXPECT_TRUE(provider.actions.empty());
  EXPECT_EQ(host.abandoned, 0);
}

}  // namespace
}  // namespace velmora::core
