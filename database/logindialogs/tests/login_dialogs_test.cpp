#include "core/forms/tests/modal_helper.h"
#include "core/startup/application_tag.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "database/logindialogs/database_connect.h"
#include "database/logindialogs/database_manager.h"
#include "database/logindialogs/database_new.h"
#include "database/logindialogs/file_choice.h"
#include "database/logindialogs/hint_bubble.h"
#include "database/logindialogs/login_dialogs_provider.h"
#include "database/logindialogs/mandant_properties.h"
#include "database/logindialogs/start_connection_assistant.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/session/system_data.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "database/users/velm_user.h"
#include "platform/db/testing/temp_database.h"
#include "platform/registry/registry.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace velmora::database {
namespace {

using core::testing::whenModal;
using ui::testing::ScriptedMessages;

class RunningProgram : public core::LoginLoopHost {
 public:
  bool mainWindowExists() const override { return true; }
  void abandonStart() override {}
};

// A sub-system object with its tenant list, a program folder with the
// shipped System files, and a scratch folder for tenant files.
class LoginDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::applicationTag().resetForTesting();
    db::testing::useEmbeddedEngine();
    const QString system = velmora::testing::homeDir() + QStringLiteral("/System");
    QDir().mkpath(system);
    for (const char* file : {"configure.zxml", "corebase.kdt"})
      QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/") + QLatin1String(file),
                  system + QLatin1Char('/') + QLatin1String(file));
    registry::Registry(registry::HKEY_CURRENT_USER).DeleteKey(QStringLiteral("\\Software\\korrand"));
    folder_ = std::make_unique<QTemporaryDir>(velmora::testing::tempDir() + QStringLiteral("/dialogs-XXXXXX"));
    subSystem_.FilesPath = velmora::testing::homeDir() + QLatin1Char('/');
    subSystem_.MultiDatabaseObject = &tenants_;
    tenants_.velmSubSystem = &subSystem_;
    subSystem_.setLoginLoopHost(&program_);
    clearLastHintBubble();
  }
  void TearDown() override {
    setFileChooserForTesting({});
    subSystem_.setLoginDialogProvider(nullptr);
    subSystem_.setLoginLoopHost(nullptr);
  }

  QString scratch(const QString& name) const { return folder_->filePath(name); }
  void registerTenant(const QString& name, const QString& file) {
    ASSERT_TRUE(tenants_.AddOrUpdate(name, QFileInfo(file).path(), QStringLiteral("L"), QFileInfo(file).fileName()));
  }

  std::unique_ptr<QTemporaryDir> folder_;
  core::TvelmSubSystem subSystem_;
  core::TvelmMultiDatabase tenants_;
  RunningProgram program_;
};

// --- Start dialog. ---

TEST_F(LoginDialogsTest, StartDialogWithoutTenantsOpensTheSetupPanelAndRefusesWeiter) {
  TStartConnectionAssistant dialog(subSystem_);
  EXPECT_FALSE(dialog.setupPanel->isHidden());
  EXPECT_TRUE(dialog.BtnSetup->isHidden());
  EXPECT_FALSE(dialog.hint->isHidden());
  EXPECT_TRUE(dialog.BtnMandant->isDefault());
  EXPECT_TRUE(dialog.managementCaption->font().bold());
  EXPECT_EQ(dialog.Username->text(), QStringLiteral("System Admin"));

  dialog.BtnLoginClick();
  EXPECT_EQ(lastHintBubble().title, QStringLiteral("Mandant wählen"));
  EXPECT_EQ(lastHintBubble().text, QStringLiteral("Wähle einen gültigen Mandanten!"));
  EXPECT_EQ(lastHintBubble().at, dialog.databases);
  EXPECT_EQ(dialog.Action, core::TDBOperation::terminate);
  EXPECT_EQ(dialog.result(), 0);
}

TEST_F(LoginDialogsTest, WeiterNeedsAUserAndRemembersTheLastLogin) {
  registerTenant(QStringLiteral("Zentrale"), scratch(QStringLiteral("Z.GDB")));
  {
    TStartConnectionAssistant dialog(subSystem_);
    EXPECT_TRUE(dialog.setupPanel->isHidden());
    EXPECT_TRUE(dialog.BtnLogin->isDefault());
    dialog.databases->setCurrentText(QStringLiteral("Zentrale"));
    dialog.Username->clear();
    dialog.BtnLoginClick();
    EXPECT_EQ(lastHintBubble().text, QStringLiteral("Bitte geben Sie einen Benutzername ein."));
    EXPECT_EQ(lastHintBubble().at, dialog.Username);

    dialog.Username->setText(QStringLiteral("Anna Admin"));
    dialog.BtnLoginClick();
    EXPECT_EQ(dialog.Action, core::TDBOperation::login);
  }
  TStartConnectionAssistant again(subSystem_);
  EXPECT_EQ(again.Username->text(), QStringLiteral("Anna Admin"));
  EXPECT_EQ(again.databases->currentText(), QStringLiteral("Zentrale"));
}

TEST_F(LoginDialogsTest, ShowLoginDialogHandsTheFieldsOverAndTheCloseBoxEndsTheProgram) {
  registerTenant(QStringLiteral("Erster"), scratch(QStringLiteral("E.GDB")));
  registerTenant(QStringLiteral("Zweiter"), scratch(QStringLiteral("Z.GDB")));
  whenModal<TStartConnectionAssistant>([](TStartConnectionAssistant& dialog) {
    dialog.pwd->setText(QStringLiteral("geheim"));
    dialog.databases->setCurrentText(QStringLiteral("Zweiter"));
    dialog.BtnLogin->click();
  });
  core::TLoginInfo login;
  EXPECT_EQ(ShowLoginDialog(subSystem_, QStringLiteral("Anna Admin"), login), core::TDBOperation::login);
  EXPECT_EQ(login.Username, QStringLiteral("Anna Admin"));
  EXPECT_EQ(login.Pwd, QStringLiteral("geheim"));
  EXPECT_EQ(login.ConfigName, QStringLiteral("Zweiter"));
  EXPECT_EQ(login.DatabaseId, 1);
  EXPECT_EQ(openStartDialog(), nullptr);

  whenModal<TStartConnectionAssistant>([](TStartConnectionAssistant& dialog) { dialog.close(); });
  core::TLoginInfo closed;
  EXPECT_EQ(ShowLoginDialog(subSystem_, QString(), closed), core::TDBOperation::terminate);
}

// --- Connect and create dialogs. ---

TEST_F(LoginDialogsTest, NovellReachesOnlyServersInBothDialogs) {
  TvmDatabaseConnect connectDialog;
  connectDialog.kind.protocol->setCurrentIndex(tpNovell);
  EXPECT_TRUE(connectDialog.kind.rbNetwork->isChecked());
  EXPECT_FALSE(connectDialog.kind.rbLocal->isEnabled());
  connectDialog.kind.protocol->setCurrentIndex(tpTcpIp);
  EXPECT_TRUE(connectDialog.kind.rbLocal->isEnabled());

  TvmDatabaseNew newDialog;
  newDialog.kind.Bez->setText(QStringLiteral("Neu"));
  newDialog.kind.protocol->setCurrentIndex(tpNovell);
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("über das Novell-Protokoll wird auf diesem Computer nicht unterstützt"));
  newDialog.cxButton5Click();
  EXPECT_EQ(newDialog.pages->currentIndex(), 0);
}

TEST_F(LoginDialogsTest, PickingAReadOnlyTenantFileLiftsItsWriteProtectionAtOnce) {
  const QString file = scratch(QStringLiteral("ALT.GDB"));
  ASSERT_TRUE(QFile::copy(testing::tenantTemplatePath(), file));
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));
  setFileChooserForTesting([&](const FileRequest& request) {
    EXPECT_EQ(request.title, QStringLiteral("Mandanten öffnen.."));
    return file;
  });
  TvmDatabaseConnect dialog;
  dialog.cxButton7Click();
  EXPECT_TRUE(QFile::permissions(file) & QFileDevice::WriteOwner);
  EXPECT_EQ(dialog.local.directory->text(), file);
  EXPECT_FALSE(dialog.local.note->isHidden());
  EXPECT_EQ(dialog.local.note->text(), QStringLiteral("(Der Schreibschutz der gewählten Datei wurde aufgehoben)"));
}

struct RecordCase {
  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  bool network;
  TenantProtocol protocol;
  core::TConnectionType kind;
  const char* path;
  const char* dbName;
};

class ConnectRecords : public LoginDialogsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ConnectRecords, FollowKindAndProtocol) {
  const RecordCase& c = GetParam();
  TvmDatabaseConnect dialog;
  dialog.kind.Bez->setText(QStringLiteral("Filiale"));
  dialog.kind.protocol->setCurrentIndex(c.protocol);
  (c.network ? dialog.kind.rbNetwork : dialog.kind.rbLocal)->setChecked(true);
  dialog.local.directory->setText(QStringLiteral("/daten/crm/FILIALE.GDB"));
  dialog.pfad->setText(QStringLiteral("server1"));
  dialog.dbname->setText(QStringLiteral("/srv/FILIALE.GDB"));
  dialog.extpfad->setText(QStringLiteral("FILIALE.GDB@nw1"));

  const core::TDataBaseInfo info = dialog.record();
  EXPECT_EQ(info.Description, QStringLiteral("Filiale"));
  EXPECT_EQ(info.Local, c.kind);
  EXPECT_EQ(info.Path, QString::fromUtf8(c.path));
  EXPECT_EQ(info.DbName, QString::fromUtf8(c.dbName));
  EXPECT_EQ(info.Operation, core::TDBOperation::dbnew);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConnectRecords,
    ::testing::Values(
        RecordCase{"LocalFile", false, tpTcpIp, core::TConnectionType::ctLocal, "/daten/crm/", "FILIALE.GDB"},
        RecordCase{"LocalNetBios", false, tpNetBios, core::TConnectionType::ctnetbeui, "/daten/crm/FILIALE.GDB", ""},
        RecordCase{"ServerTcp", true, tpTcpIp, core::TConnectionType::ctServer, "server1", "/srv/FILIALE.GDB"},
        RecordCase{"ServerNetBios", true, tpNetBios, core::TConnectionType::ctnetbeui, "FILIALE.GDB@nw1", ""},
        RecordCase{"ServerNovell", true, tpNovell, core::TConnectionType::ctnovell, "FILIALE.GDB@nw1", ""}),
    velmora::testing::caseName);

TEST_F(LoginDialogsTest, CreateDialogNeedsAFirstAdministratorAndDescribesAServerTenantWithTheDefaultName) {
  TvmDatabaseNew dialog;
  dialog.kind.Bez->setText(QStringLiteral("Server-Mandant"));
  dialog.kind.rbNetwork->setChecked(true);
  dialog.adminName->setText(QStringLiteral("Anna"));
  ScriptedMessages messages;
  messages.expect(ui::mrOk);  // no password
  dialog.cxButton5Click();
  EXPECT_EQ(dialog.pages->currentIndex(), 0);

  dialog.adminPassword->setText(QStringLiteral("Start-1"));
  dialog.adminPassword2->setText(QStringLiteral("Start-2"));
  messages.expect(ui::mrOk, QStringLiteral("Die beiden Kennwörter stimmen nicht überein."));
  dialog.cxButton5Click();
  EXPECT_EQ(dialog.pages->currentIndex(), 0);

  dialog.adminPassword2->setText(QStringLiteral("Start-1"));
  dialog.cxButton5Click();
  EXPECT_EQ(dialog.pages->currentIndex(), 1);
  EXPECT_FALSE(dialog.dbnamePanel->isHidden());
  dialog.pfad->setText(QStringLiteral("server1"));
  const core::TDataBaseInfo info = dialog.record();
  EXPECT_EQ(info.Local, core::TConnectionType::ctServer);
  EXPECT_EQ(info.DbName, QStringLiteral("CRMDATA.GDB"));
  EXPECT_EQ(dialog.administrator().Password, QStringLiteral("Start-1"));
}

// The window manager writes the title (with the program's name) in bold
// beside the window's icon and buttons; a narrow dialog cut it to
// "Neuen Mandante...ellen".
TEST_F(LoginDialogsTest, TheTenantDialogsAreWideEnoughForTheirTitle) {
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Korrand"));
  TvmDatabaseNew create;
  TvmDatabaseConnect connect;
  for (QDialog* dialog : std::initializer_list<QDialog*>{&create, &connect}) {
    dialog->show();
    QFont bold = dialog->font();
    bold.setBold(true);
    const QString title = dialog->windowTitle() + QStringLiteral(" — Korrand");
    EXPECT_GE(dialog->width(), QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
    dialog->hide();
  }
  QGuiApplication::setApplicationDisplayName(QString());
}

TEST_F(LoginDialogsTest, CreateDialogRefusesAnExistingFileAndAsksAgain) {
  const QString taken = scratch(QStringLiteral("VERGEBEN.GDB"));
  QFile(taken).open(QIODevice::WriteOnly);
  const QString fresh = scratch(QStringLiteral("NEU.GDB"));
  QStringList answers{taken, fresh};
  setFileChooserForTesting([&](const FileRequest& request) {
    EXPECT_EQ(request.kind, FileRequest::Save);
    return answers.takeFirst();
  });
  TvmDatabaseNew dialog;
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Die Datei existiert bereits."));
  dialog.cxButton7Click();
  EXPECT_EQ(dialog.local.directory->text(), fresh);

  dialog.local.directory->setText(QStringLiteral("NUR-NAME.GDB"));
  messages.expect(ui::mrOk, QStringLiteral("Die eingebene Datenbankdatei ist ungültig."));
  dialog.cxButton4Click();
  EXPECT_EQ(dialog.result(), 0);
}

// --- Tenant manager and properties. ---

TEST_F(LoginDialogsTest, DeletingATenantRemovesOnlyItsRegistration) {
  const QString file = scratch(QStringLiteral("WEG.GDB"));
  ASSERT_TRUE(QFile::copy(testing::tenantTemplatePath(), file));
  registerTenant(QStringLiteral("Weg"), file);
  TvmDatabaseManager manager(&subSystem_, 0);
  ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("Möchten Sie den Mandanten \"Weg\" wirklich löschen?"));
  manager.cxButton3Click();

  EXPECT_EQ(manager.Action, core::TDBOperation::cancel);
  EXPECT_EQ(tenants_.Count(), 0);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_FALSE(manager.BtnMirrodelNew->isEnabled());
}

TEST_F(LoginDialogsTest, DiagnoseHandsTheSelectedTenantToTheLoop) {
  registerTenant(QStringLiteral("A"), scratch(QStringLiteral("A.GDB")));
  registerTenant(QStringLiteral("B"), scratch(QStringLiteral("B.GDB")));
  TvmDatabaseManager manager(&subSystem_, 0);
  manager.diagosedatabase->setCurrentIndex(1);
  manager.cxButton5Click();
  EXPECT_EQ(manager.Action, core::TDBOperation::dbdiagnose);
  EXPECT_EQ(subSystem_.DiagnoseIndex, 1);
}

TEST(MandantProperties, EnvironmentLettersMapBothWays) {
  const struct {
    char letter;
    int index;
  } cases[] = {{'L', 0}, {'S', 1}, {'E', 2}, {'N', 3}, {'X', -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(environmentIndexOfKind(QChar(QLatin1Char(c.letter))), c.index) << c.letter;
    if (c.index >= 0) {
      EXPECT_EQ(kindOfEnvironmentIndex(c.index), QChar(QLatin1Char(c.letter)));
    }
  }
  EXPECT_TRUE(kindOfEnvironmentIndex(-1).isNull());
}

// --- The whole loop: create a tenant with its administrator, then log in. ---

TEST_F(LoginDialogsTest, LoopCreatesALocalTenantWithItsAdministratorAndLogsIn) {
  SessionLoginDialogs provider;
  subSystem_.setLoginDialogProvider(&provider);
  TSYSTEMDATA session(subSystem_);
  const QString file = scratch(QStringLiteral("HAUPTSITZ.GDB"));

  testing::scriptTenantCreationAndLogin(file);

  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  session.RunLogin();

  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(tenants_.Server, QStringList{QStringLiteral("Hauptsitz")});
  ASSERT_TRUE(session.IBODatabase.connected());
  EXPECT_EQ(session.UserManager().UserName(), QStringLiteral("Erika Muster"));
  EXPECT_EQ(subSystem_.CurrentMandant, QStringLiteral("Hauptsitz"));
  EXPECT_FALSE(session.LoginRunning);
}

// The message after the creation says the tenant can be chosen: the start
// dialog that follows has it chosen, over the tenant of the last login; a
// later start dialog offers the last login's tenant again.
TEST_F(LoginDialogsTest, TheNewTenantIsTheChosenOneInTheNextStartDialog) {
  registerTenant(QStringLiteral("Filiale"), scratch(QStringLiteral("FILIALE.GDB")));
  registry::Registry login(registry::HKEY_CURRENT_USER);
  ASSERT_TRUE(login.OpenKey(QStringLiteral("\\Software\\korrand\\velm4\\Login"), true));
  login.WriteString(QStringLiteral("DbName"), QStringLiteral("Filiale"));
  SessionLoginDialogs provider;
  subSystem_.setLoginDialogProvider(&provider);
  TSYSTEMDATA session(subSystem_);
  QString chosen;
  testing::scriptTenantCreation(scratch(QStringLiteral("HAUPTSITZ.GDB")), [&](TStartConnectionAssistant& again) {
    chosen = again.databases->currentText();
    again.Username->setText(QStringLiteral("Erika Muster"));
    again.pwd->setText(QStringLiteral("Sicher-123"));
    again.BtnLogin->click();
  });
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  session.RunLogin();
  EXPECT_EQ(chosen, QStringLiteral("Hauptsitz"));
  EXPECT_EQ(subSystem_.CurrentMandant, QStringLiteral("Hauptsitz"));

  login.WriteString(QStringLiteral("DbName"), QStringLiteral("Filiale"));
  TStartConnectionAssistant later(subSystem_);
  EXPECT_EQ(later.databases->currentText(), QStringLiteral("Filiale"));
}

TEST_F(LoginDialogsTest, FailedCreationAndConnectionTestAreExplained) {
  SessionLoginDialogs provider;
  provider.administrator = testing::testAdministrator();
  core::TDataBaseInfo info;
  info.Local = core::TConnectionType::ctLocal;
  info.Path = scratch(QStringLiteral("gibt-es-nicht")) + QLatin1Char('/');
  info.DbName = QStringLiteral("X.GDB");

  // The user reads German sentences; Firebird's own texts are in the log.
  const QString cannotOpen = QStringLiteral("Die Datenbankdatei kann nicht geöffnet oder angelegt werden.");
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Fehler beim erstellen der Datenbank:\n\"") + cannotOpen);
  EXPECT_FALSE(provider.CreateMandantDatabase(subSystem_, info));

  EXPECT_FALSE(provider.TestConnection(subSystem_, info));
  EXPECT_TRUE(subSystem_.LastConnectionErr.startsWith(QStringLiteral("\n\"") + cannotOpen))
      << subSystem_.LastConnectionErr.toStdString();
  EXPECT_FALSE(subSystem_.LastConnectionErr.contains(QStringLiteral("I/O error")));
  EXPECT_FALSE(subSystem_.LastConnectionErr.contains(subSystem_.InternalOptions().DBAPassword));
  const QString log =
      QString::fromUtf8(velmora::testing::readFile(velmora::testing::rootDir() + QStringLiteral("/velmora.log")));
  EXPECT_TRUE(log.contains(QStringLiteral("COMPONENT=Try to connect database...:ERROR=I/O error")))
      << log.toStdString();
}

}  // namespace
}  // namespace velmora::database
