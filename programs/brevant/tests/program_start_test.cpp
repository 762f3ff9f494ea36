// The program as it is put together: the start runs from the start dialog
// through the creation of an embedded tenant with its first administrator
// and the login to the shown main window, where the address card works on
// the new tenant (a company saved, a near-identical second one discarded in
// the duplicate dialog), and the central data module reaches the window and
// the assistant (the status bar follows a new row, a saved birthday is
// announced). With VELMORA_SCREENSHOT_DIR set the test keeps
// pictures of the main window and of the duplicate dialog there.

#include "core/agent/tests/recording_character.h"
#include "core/forms/tests/modal_helper.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "core/startup/tests/startup_fixture.h"
#include "core/tenants/multi_database.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/database_manager.h"
#include "database/logindialogs/database_new.h"
#include "database/logindialogs/running_subsystem.h"
#include "database/logindialogs/start_connection_assistant.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "database/users/velm_user.h"
#include "desk/addresscard/address_card.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/mainwindow/rights_table.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/brevant_modules.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using database::TStartConnectionAssistant;
using database::TvmDatabaseManager;
using database::TvmDatabaseNew;
using ui::testing::ScriptedMessages;

using testing::keepScreenshot;

class ProgramStartTest : public testing::ProgramTest {
 protected:
  // Start dialog -> tenant management -> new tenant with its administrator;
  // the start dialog that follows logs the administrator in.
  void scriptTenantCreationAndLogin() { database::testing::scriptTenantCreationAndLogin(tenantFile); }

  // "Benutzer wechseln" with the start dialog answered for user and tenant.
  static void changeUser(Tfrm_kdr1& window, const QString& user, const QString& password, const QString& tenant) {
    whenModal<TStartConnectionAssistant>([=](TStartConnectionAssistant& start) {
      start.Username->setText(user);
      start.pwd->setText(password);
      start.databases->setCurrentText(tenant);
      start.BtnLogin->click();
    });
    window.Benutzerwechseln1Click();
  }

  // A statement on the session's connection (auto-commit).
  static void exec(const QString& sql) { db::Statement(*database::SYSTEMDATA()->IBOTransaction(), sql).execute(); }

  // A user with the given rights on the session's tenant.
  static void addUser(const QString& firstName, const QString& lastName, const QString& password,
                      const QStringList& rights) {
    const int id = database::SYSTEMDATA()->UserManager().AddUser(lastName, firstName, QString(), QString(), nullptr,
                                                                 password, QStringLiteral("R"));
    for (const QString& right : rights) {
      db::Statement grant(*database::SYSTEMDATA()->IBOTransaction(),
                          QStringLiteral("insert into STRINGS (OBJECT, ID, STR2) values (3, :ID, :RIGHTID)"));
      grant.setParam(QStringLiteral("ID"), id);
      grant.setParam(QStringLiteral("RIGHTID"), right);
      grant.execute();
    }
  }

  // Of the address commands guarded by rights, those enabled now.
  static QStringList enabledAddressCommands(const Tfrm_kdr1& window) {
    QStringList enabled;
    for (const char* name : {"NeuerKunde1", "ndern1", "Kundelschen1"})
      if (window.action(QLatin1String(name))->isEnabled()) enabled << QLatin1String(name);
    return enabled;
  }
};

TEST_F(ProgramStartTest, NewTenantLoginAndAddressWorkInTheStartedMainWindow) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  scriptTenantCreationAndLogin();
  askForContactPersonOfNewCompany(true);
  messages.expect(ui::mrYes, QStringLiteral("Möchten Sie einen Ansprechpartner für die neue Adresse eingeben?"));

  core::testing::RecordingLoader assistant;  // the character the start loads
  struct Seen {
    bool windowShown = false;
    bool contactPersonFormOffered = false;
    QString statusWhileInserting;
    QStringList assistantCalls;
    QString statusTenant;
    QString statusUser;
    QString cardName;
    QString firma;
    int dataAddresses = -1;
    bool duplicateDialog = false;
    bool secondDiscarded = false;
    QString logAtStart;
  } seen;

  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              auto* card = window.findChild<TAddressCard*>();
              database::TDATA* data = database::DATA();
              seen.windowShown = true;
              seen.logAtStart = QString::fromUtf8(
                  velmora::testing::readFile(velmora::testing::rootDir() + QStringLiteral("/velmora.log")));
              if (card == nullptr || data == nullptr) return;
              window.resize(1280, 800);
              seen.statusTenant = window.statusPanel[1]->text();
              seen.statusUser = window.statusPanel[2]->text();

              enterCompany(window, *card, QStringLiteral("Meier GmbH"));
              seen.statusWhileInserting = window.statusPanel[0]->text();
              // A new company offers its first contact person: "Ja" opens the form.
              QTimer formWatch;
              formWatch.setInterval(20);
              QObject::connect(&formWatch, &QTimer::timeout, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (dialog == nullptr || dialog->objectName() != QStringLiteral("frm_Ansprechpartner")) return;
                formWatch.stop();
                seen.contactPersonFormOffered = true;
                messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
                dialog->close();
              });
              formWatch.start();
              window.Speichern1Click();
              formWatch.stop();
              seen.cardName = card->DBText4->text().trimmed();
              seen.firma = data->ADRESSE->fieldByName(QStringLiteral("FIRMA")).asString();
              QApplication::processEvents();
              keepScreenshot(window, "main-window.png");

              enterCompany(window, *card, QStringLiteral("Meier GmbH."));
              QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (dialog == nullptr || dialog->objectName() != QStringLiteral("TDubDlg")) return;
                seen.duplicateDialog = true;
                keepScreenshot(*dialog, "duplicate-dialog.png");
                dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
              });
              window.Speichern1Click();
              seen.secondDiscarded = card->isBrowsing();
              seen.dataAddresses = data->CountRecords(QStringLiteral("select * from ADRESSE"), QString());

              // A private person with a birthday: the reminder is announced.
              window.NeuerKunde1Click();
              card->rdn_mrs->click();
              TFrame_PrivatePerson& person = *card->Frame_PrivatePerson1;
              type(person.kdr_name2, QStringLiteral("Sommer"));
              person.chkusebith->click();
              person.birthday->setDate(QDate(1970, 7, 1));
              card->kdr_adrart->setFocus();
              card->kdr_adrart->lineEdit()->selectAll();
              QTest::keyClicks(card->kdr_adrart->lineEdit(), "Kunde");
              assistant.record->calls.clear();
              window.Speichern1Click();
              seen.assistantCalls = assistant.record->calls;
            }),
            0);

  EXPECT_TRUE(QFile::exists(tenantFile));
  ASSERT_TRUE(seen.windowShown);
  // A start logs no exception (the greeting places the assistant beside the
  // window's appointment list).
  EXPECT_FALSE(seen.logAtStart.contains(QStringLiteral("EXCEPTION:"))) << seen.logAtStart.toStdString();
  EXPECT_EQ(seen.statusTenant, QStringLiteral("Hauptsitz"));
  EXPECT_TRUE(seen.statusUser.contains(QStringLiteral("Erika Muster"))) << seen.statusUser.toStdString();
  EXPECT_TRUE(seen.contactPersonFormOffered);
  EXPECT_EQ(seen.cardName, QStringLiteral("Meier GmbH"));
  EXPECT_EQ(seen.firma, QStringLiteral("Meier GmbH"));
  EXPECT_TRUE(seen.duplicateDialog);
  EXPECT_TRUE(seen.secondDiscarded);
  EXPECT_EQ(seen.dataAddresses, 1);
  EXPECT_EQ(seen.statusWhileInserting, QStringLiteral("1 Adressen ingesamt"));
  const QString reminder =
      QStringLiteral("speak Erinnere am %1 an den Geburtstag.")
          .arg(database::TDATA::NextAnniversary(false, QDate(1970, 7, 1)).toString(QStringLiteral("dd.MM.yyyy")));
  EXPECT_EQ(seen.assistantCalls.filter(QRegularExpression(QStringLiteral("^(play Blink|speak Erinnere)"))),
            (QStringList{QStringLiteral("play Blink"), reminder}));
  EXPECT_EQ(MainWindow(), nullptr) << "the window goes with the end of the start";
}

// "Benutzer wechseln" reloads the desktop for the next user: the commands
// follow that user's rights, not the previous user's.
TEST_F(ProgramStartTest, AUserChangeGivesTheCommandsTheNextUsersRights) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  scriptTenantCreationAndLogin();
  QStringList administrator;
  QStringList user;
  QString statusUser;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              addUser(QStringLiteral("Bert"), QStringLiteral("Beispiel"), QStringLiteral("Wenig-123"),
                      {QStringLiteral("#003#ADRADD")});
              exec(QStringLiteral("insert into ADRESSE (FIRMA, TYP) values ('Meier GmbH', 0)"));
              database::SYSTEMDATA()->RefreshDatabases();
              window.RefreshMenus();
              administrator = enabledAddressCommands(window);
              changeUser(window, QStringLiteral("Bert Beispiel"), QStringLiteral("Wenig-123"),
                         QStringLiteral("Hauptsitz"));
              user = enabledAddressCommands(window);
              statusUser = window.statusPanel[2]->text();
            }),
            0);
  EXPECT_EQ(administrator, (QStringList{"NeuerKunde1", "ndern1", "Kundelschen1"}));
  EXPECT_EQ(user, QStringList{"NeuerKunde1"});
  EXPECT_TRUE(statusUser.contains(QStringLiteral("Bert Beispiel"))) << statusUser.toStdString();
}

// A right guards the components by their names: a name that no part of the
// started window carries would leave its command open to every user.
TEST_F(ProgramStartTest, EveryComponentARightGuardsIsPartOfTheStartedWindow) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  scriptTenantCreationAndLogin();
  QStringList missing;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              for (const GuardedRight& right : mainWindowRights())
                for (const char* name : right.components)
                  if (window.component(QLatin1String(name)) == nullptr)
                    missing << QLatin1String(right.rightId) + QLatin1Char(' ') + QLatin1String(name);
            }),
            0);
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// A user change and a tenant switch give the session a new work
// transaction. The stored procedures and the rights reach the tenant of the
// moment through the session; a reference kept from the start would point
// at a freed transaction (the sanitizer build reports that use).
TEST_F(ProgramStartTest, StoredProceduresAndRightsFollowUserChangesAndTenantSwitches) {
  const QString branchFile = velmora::testing::tempDir() + QStringLiteral("/FILIALE.GDB");
  {
    db::ConnectionParams branch;
    branch.database = branchFile;
    ASSERT_EQ(database::testing::createTenantFromScript(branch), QString());
    db::Connection connection(branch);
    connection.connect();
    db::Transaction transaction(connection);
    db::Statement insert(transaction, QStringLiteral("insert into ADRESSE (FIRMA, TYP) values ('Filialkunde', 0)"));
    for (int i = 0; i < 3; ++i) insert.execute();
    transaction.commit();
  }
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  scriptTenantCreationAndLogin();
  int newestAfterUserChange = -2;
  int newestAfterTenantSwitch = -2;
  QStringList commandsAfterTenantSwitch;
  EXPECT_EQ(
      runProgram([&](Tfrm_kdr1& window) {
        database::runningSubSystem()->MultiDatabaseObject->AddOrUpdate(
            QStringLiteral("Filiale"), QFileInfo(branchFile).path(), QStringLiteral("L"),
            QFileInfo(branchFile).fileName());
        addUser(QStringLiteral("Bert"), QStringLiteral("Beispiel"), QStringLiteral("Wenig-123"), {});
        exec(QStringLiteral("insert into ADRESSE (FIRMA, TYP) values ('Meier GmbH', 0)"));

        changeUser(window, QStringLiteral("Bert Beispiel"), QStringLiteral("Wenig-123"), QStringLiteral("Hauptsitz"));
        newestAfterUserChange = database::db_STOREDPROC()->sp_GetAdressID();

        changeUser(window, QStringLiteral("Anna Admin"), QStringLiteral("Test-Kennwort 1"), QStringLiteral("Filiale"));
        newestAfterTenantSwitch = database::db_STOREDPROC()->sp_GetAdressID();
        database::DeleteOrdersWithoutKontakt();
        commandsAfterTenantSwitch = enabledAddressCommands(window);
      }),
      0);
  EXPECT_EQ(newestAfterUserChange, 1);
  EXPECT_EQ(newestAfterTenantSwitch, 3);
  EXPECT_EQ(commandsAfterTenantSwitch, (QStringList{"NeuerKunde1", "ndern1", "Kundelschen1"}));
}

// Where the desktop meets a database error (opening the address data,
// saving an address) the user reads a German sentence; Firebird's own
// message and codes are in the program log.
TEST_F(ProgramStartTest, DatabaseErrorsOnTheDesktopAreToldInGerman) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  scriptTenantCreationAndLogin();
  const QString lost = QStringLiteral("Die Verbindung zur Datenbank kam nicht zustande oder wurde unterbrochen.");
  runProgram([&](Tfrm_kdr1& window) {
    auto* card = window.findChild<TAddressCard*>();
    ASSERT_NE(card, nullptr);
    // A lost connection during the save is settled by reconnecting (the
    // save sequence's own tests); any other refusal is told as it is.
    enterCompany(window, *card, QStringLiteral("Meier GmbH"));
    messages.expect(ui::mrOk, QStringLiteral("Die Adresse konnte nicht gespeichert werden. Ihre Eingaben bleiben "
                                             "erhalten.\n\nFür diesen Zugriff auf die Datenbank fehlt die "
                                             "Berechtigung."));
    db::FaultInjector::failCall(1, {db::isc::noPriv});
    window.Speichern1Click();
    db::FaultInjector::disarm();
    EXPECT_FALSE(card->isBrowsing()) << "the input stays";
    messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
    window.SpeedButton10Click();

    // Address data that cannot be opened end the program.
    messages.expect(ui::mrOk, QStringLiteral("Verbindungsfehler: \n\"") + lost);
    messages.expect(ui::mrCancel, QStringLiteral("Die geöffnete Mandantendatenbank kann nicht verwendet werden."));
    db::FaultInjector::failCall(1, {db::isc::networkError});
    database::DATA()->ActivateDatasets(true);
    db::FaultInjector::disarm();
  });
  for (const ui::ShownMessage& shown : messages.shown())
    EXPECT_FALSE(shown.text.contains(QStringLiteral("Unable to complete"))) << shown.text.toStdString();
  const QString log =
      QString::fromUtf8(velmora::testing::readFile(velmora::testing::rootDir() + QStringLiteral("/velmora.log")));
  const QRegularExpression saveFailure(
      QStringLiteral("COMPONENT=Tfrm_kdr1\\.Speichern1Click:ERROR=.+\\(ISC %1").arg(db::isc::noPriv));
  EXPECT_TRUE(log.contains(saveFailure)) << log.toStdString();
}

}  // namespace
}  // namespace velmora::desk
