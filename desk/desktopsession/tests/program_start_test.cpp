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
#include "core/startup/brevant_modules.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "core/startup/tests/startup_fixture.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/database_manager.h"
#include "database/logindialogs/database_new.h"
#include "database/logindialogs/start_connection_assistant.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/addresscard/address_card.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/testing/temp_database.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using database::TStartConnectionAssistant;
using database::TvmDatabaseManager;
using database::TvmDatabaseNew;
using ui::testing::ScriptedMessages;

void keepScreenshot(QWidget& widget, const char* name) {
  const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  ASSERT_TRUE(widget.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

class ProgramStartTest : public core::testing::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    db::testing::useEmbeddedEngine();
    QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/corebase.kdt"),
                core::testing::homePath(QStringLiteral("System/corebase.kdt")));
    tenantFile = velmora::testing::tempDir() + QStringLiteral("/HAUPTSITZ.GDB");
  }

  // Start dialog -> tenant management -> new tenant with its administrator;
  // the start dialog that follows logs the administrator in.
  void scriptTenantCreationAndLogin() { database::testing::scriptTenantCreationAndLogin(tenantFile); }

  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
  }
  static void enterCompany(Tfrm_kdr1& window, TAddressCard& card, const QString& name) {
    window.NeuerKunde1Click();
    type(card.Frame_Corp1->kdr_name, name);
    type(card.Frame_Corp1->kdr_str, QStringLiteral("Hauptstraße 5"));
    type(card.Frame_Corp1->kdr_plz, QStringLiteral("80331"));
    type(card.Frame_Corp1->kdr_ort, QStringLiteral("München"));
    card.kdr_adrart->setFocus();
    card.kdr_adrart->lineEdit()->selectAll();
    QTest::keyClicks(card.kdr_adrart->lineEdit(), "Kunde");
  }

  QString tenantFile;
};

TEST_F(ProgramStartTest, NewTenantLoginAndAddressWorkInTheStartedMainWindow) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  scriptTenantCreationAndLogin();

  core::testing::RecordingLoader assistant;  // the character the start loads
  struct Seen {
    bool windowShown = false;
    QString statusWhileInserting;
    QStringList assistantCalls;
    QString statusTenant;
    QString statusUser;
    QString cardName;
    QString firma;
    int dataAddresses = -1;
    bool duplicateDialog = false;
    bool secondDiscarded = false;
  } seen;

  // Once the start has shown the window, work on it as a user and end the loop.
  auto* poll = new QTimer(qApp);
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    Tfrm_kdr1* window = MainWindow();
    if (window == nullptr || !window->isVisible() || QApplication::activeModalWidget() != nullptr) return;
    poll->stop();
    poll->deleteLater();
    auto* card = window->findChild<TAddressCard*>();
    database::TDATA* data = database::DATA();
    seen.windowShown = true;
    if (card == nullptr || data == nullptr) return QCoreApplication::quit();
    window->resize(1280, 800);
    seen.statusTenant = window->statusPanel[1]->text();
    seen.statusUser = window->statusPanel[2]->text();

    enterCompany(*window, *card, QStringLiteral("Meier GmbH"));
    seen.statusWhileInserting = window->statusPanel[0]->text();
    // The program has no contact-person entry yet: nobody is asked for one.
    window->Speichern1Click();
    seen.cardName = card->DBText4->text().trimmed();
    seen.firma = data->ADRESSE->fieldByName(QStringLiteral("FIRMA")).asString();
    QApplication::processEvents();
    keepScreenshot(*window, "main-window.png");

    enterCompany(*window, *card, QStringLiteral("Meier GmbH."));
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr || dialog->objectName() != QStringLiteral("TDubDlg")) return;
      seen.duplicateDialog = true;
      keepScreenshot(*dialog, "duplicate-dialog.png");
      dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    });
    window->Speichern1Click();
    seen.secondDiscarded = card->isBrowsing();
    seen.dataAddresses = data->CountRecords(QStringLiteral("select * from ADRESSE"), QString());

    // A private person with a birthday: the reminder is announced.
    window->NeuerKunde1Click();
    card->rdn_mrs->click();
    TFrame_PrivatePerson& person = *card->Frame_PrivatePerson1;
    type(person.kdr_name2, QStringLiteral("Sommer"));
    person.chkusebith->click();
    person.birthday->setDate(QDate(1970, 7, 1));
    card->kdr_adrart->setFocus();
    card->kdr_adrart->lineEdit()->selectAll();
    QTest::keyClicks(card->kdr_adrart->lineEdit(), "Kunde");
    assistant.record->calls.clear();
    window->Speichern1Click();
    seen.assistantCalls = assistant.record->calls;
    QCoreApplication::quit();
  });
  poll->start();

  core::registerBrevantModules();
  EXPECT_EQ(core::runStartupBlock(core::programStartupModules()), 0);

  EXPECT_TRUE(QFile::exists(tenantFile));
  ASSERT_TRUE(seen.windowShown);
  EXPECT_EQ(seen.statusTenant, QStringLiteral("Hauptsitz"));
  EXPECT_TRUE(seen.statusUser.contains(QStringLiteral("Erika Muster"))) << seen.statusUser.toStdString();
  EXPECT_EQ(seen.cardName, QStringLiteral("Meier GmbH"));
  EXPECT_EQ(seen.firma, QStringLiteral("Meier GmbH"));
  EXPECT_TRUE(seen.duplicateDialog);
  EXPECT_TRUE(seen.secondDiscarded);
  EXPECT_EQ(seen.dataAddresses, 1);
  EXPECT_EQ(seen.statusWhileInserting, QStringLiteral("1 Adressen ingesamt"));
  const QString reminder = QStringLiteral("speak Erinnere am %1 an den Geburtstag.")
                               .arg(database::TDATA::NextAnniversary(false, QDate(1970, 7, 1))
                                        .toString(QStringLiteral("dd.MM.yyyy")));
  EXPECT_EQ(seen.assistantCalls.filter(QRegularExpression(QStringLiteral("^(play Blink|speak Erinnere)"))),
            (QStringList{QStringLiteral("play Blink"), reminder}));
  EXPECT_EQ(MainWindow(), nullptr) << "the window goes with the end of the start";
}

}  // namespace
}  // namespace velmora::desk
