// The users form in the started program: the administrator creates a user
// through the form's assistant and grants one right, that user logs in and
// meets the commands the right allows, and back as the administrator the
// user's address goes to the administrator and the user is deleted.

#include "core/forms/tests/modal_helper.h"
#include "database/logindialogs/start_connection_assistant.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/users/frm_mitarbeiter.h"
#include "desk/users/qa_user.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"
#include "testsupport/qt_printers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using ui::testing::ScriptedMessages;

class UsersProgramTest : public testing::ProgramTest {
 protected:
  static void changeUser(Tfrm_kdr1& window, const QString& user, const QString& password) {
    whenModal<database::TStartConnectionAssistant>([=](database::TStartConnectionAssistant& start) {
      start.Username->setText(user);
      start.pwd->setText(password);
      start.databases->setCurrentText(QStringLiteral("Hauptsitz"));
      start.BtnLogin->click();
    });
    window.Benutzerwechseln1Click();
  }
  static int intOf(const QString& sql) {
    db::Statement statement(*database::SYSTEMDATA()->IBOTransaction(), sql);
    db::Cursor cursor = statement.openCursor();
    return cursor.fetch() ? cursor.value(0).toInt() : -1;
  }
  static void exec(const QString& sql) { db::Statement(*database::SYSTEMDATA()->IBOTransaction(), sql).execute(); }
  static QStringList enabled(const Tfrm_kdr1& window) {
    QStringList names;
    for (const char* name : {"NeuerKunde1", "ndern1", "Kundelschen1", "Mitarbeiter1"})
      if (window.action(QLatin1String(name))->isEnabled()) names << QLatin1String(name);
    return names;
  }
};

TEST_F(UsersProgramTest, CreateAUserLogInWithItsRightsHandItsAddressesOverAndDeleteIt) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  int bert = -1;
  int administrator = -1;
  QStringList asAdministrator, asBert;
  int bertsAddressesAfter = -1, administratorsAddressesAfter = -1, bertsRowsAfter = -1;
  bool formOpened = false;
  bool listedAfterCreation = false, listedAfterDeletion = true;
  EXPECT_EQ(
      runProgram([&](Tfrm_kdr1& window) {
        administrator = database::SYSTEMDATA()->UserManager().User();
        QAction* users = window.action(QStringLiteral("Mitarbeiter1"));
        ASSERT_NE(users, nullptr);

        // The form's "Neu..." runs the assistant; Bert gets no administrator right.
        whenModal<Tfrm_mitarbeiter>([&](Tfrm_mitarbeiter& form) {
          formOpened = true;
          whenModal<Tqa_user>([](Tqa_user& assistant) {
            assistant.vorname->setText(QStringLiteral("Bert"));
            assistant.nachname->setText(QStringLiteral("Beispiel"));
            assistant.btn_next->click();
            assistant.telefon->setText(QStringLiteral("089 1234"));
            assistant.btn_next->click();
            assistant.kennwort->setText(QStringLiteral("Wenig-123"));
            assistant.kennwort2->setText(QStringLiteral("Wenig-123"));
            assistant.btn_next->click();
            assistant.c_admin->click();
            assistant.btn_next->click();
          });
          form.btn_neu->click();
          form.resize(720, 420);
          testing::keepScreenshot(form, "users-form.png");
          form.SpeedButton55->click();
        });
        users->trigger();
        // Closing the form reloads the card's user list.
        auto* card = window.findChild<TAddressCard*>();
        ASSERT_NE(card, nullptr);
        listedAfterCreation = card->kdr_worker->findText(QStringLiteral("Bert Beispiel")) >= 0;
        bert = intOf(QStringLiteral("select MITARBEITER_ID from WORKER where NAME = 'Bert'"));
        ASSERT_GT(bert, 0);
        // The right to add addresses, and an address of Bert's.
        exec(QStringLiteral("insert into STRINGS (OBJECT, ID, STR2) values (3, %1, '#003#ADRADD')").arg(bert));
        exec(QStringLiteral("insert into ADRESSE (FIRMA, TYP, SERVICENUMMER) values ('Bert Kunde', 0, %1)").arg(bert));
        database::SYSTEMDATA()->RefreshDatabases();
        window.RefreshMenus();
        asAdministrator = enabled(window);

        changeUser(window, QStringLiteral("Bert Beispiel"), QStringLiteral("Wenig-123"));
        asBert = enabled(window);

        changeUser(window, QStringLiteral("Erika Muster"), QStringLiteral("Sicher-123"));
        whenModal<Tfrm_mitarbeiter>([&](Tfrm_mitarbeiter& form) {
          database::SYSTEMDATA()->Mitarbeiter->Locate(QStringLiteral("MITARBEITER_ID"), bert);
          whenModal<Tqa_user>([&](Tqa_user& assistant) {
            for (int row = 0; row < assistant.userlist3->count(); ++row)
              if (assistant.userlist3->item(row)->data(Qt::UserRole).toInt() == administrator)
                assistant.userlist3->setCurrentRow(row);
            assistant.btn_next->click();  // no appointments: the handover follows at once
          });
          messages.expect(ui::mrYes, QStringLiteral("Soll der Mitarbeiter \"Bert Beispiel\" gelöscht werden?"));
          form.SpeedButton3->click();
          form.SpeedButton55->click();
        });
        users->trigger();
        listedAfterDeletion = card->kdr_worker->findText(QStringLiteral("Bert Beispiel")) >= 0;
        bertsAddressesAfter = intOf(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = %1").arg(bert));
        administratorsAddressesAfter =
            intOf(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = %1").arg(administrator));
        bertsRowsAfter =
            intOf(QStringLiteral("select count(*) from WORKER where MITARBEITER_ID = %1").arg(bert)) +
            intOf(QStringLiteral("select count(*) from STRINGS where ID = %1 and OBJECT in (3, 4)").arg(bert));
      }),
      0);
  EXPECT_TRUE(formOpened);
  EXPECT_TRUE(listedAfterCreation);
  EXPECT_FALSE(listedAfterDeletion);
  EXPECT_EQ(asAdministrator, (QStringList{"NeuerKunde1", "ndern1", "Kundelschen1", "Mitarbeiter1"}));
  EXPECT_EQ(asBert, QStringList{"NeuerKunde1"}) << "only the granted right, and no users form";
  EXPECT_EQ(bertsAddressesAfter, 0);
  EXPECT_EQ(administratorsAddressesAfter, 1);
  EXPECT_EQ(bertsRowsAfter, 0) << "the account and its rights rows are gone";
}

}  // namespace
}  // namespace velmora::desk
