// The bank data and the tools menu in the program as it is put together:
// a tool of the program folder's Imports/config.ini in "Importieren" that
// runs and is waited for, "Bankverbindungen..." saving a card whose number
// the table keeps protected, and the card's gauge "Beziehungsgrad" filled
// by the relation worker after the card showed the address.

#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "database/session/system_data.h"
#include "desk/addresscard/address_card.h"
#include "desk/bankdata/card_numbers.h"
#include "desk/bankdata/frm_bank.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/statement.h"
#include "platform/db/testing/query_rows.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using ui::testing::ScriptedMessages;

class DeskToolsProgramTest : public testing::ProgramTest {};

TEST_F(DeskToolsProgramTest, ToolsBankDataAndTheRelationGaugeInTheRunningProgram) {
  const QString marker = velmora::testing::tempDir() + QStringLiteral("/abgleich lief");
  core::testing::writeFile(
      core::testing::homePath(QStringLiteral("Imports/config.ini")),
      "[Filters]\r\nAbgleich=1\r\n[Abgleich]\r\nOperation=executewait\r\nFile=touch \"" + marker.toUtf8() + "\"\r\n");
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);
  messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));

  struct Seen {
    bool ran = false;
    QStringList importItems;
    bool industriesEnabled = false, bankEnabled = false, toolRan = false;
    int gauge = -1;
  } seen;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              auto* card = window.findChild<TAddressCard*>();
              if (card == nullptr || database::DATA() == nullptr) return;
              seen.ran = true;
              enterCompany(window, *card, QStringLiteral("Meier GmbH"));
              window.Speichern1Click();

              if (QMenu* imports = window.menu(QStringLiteral("Importieren1")))
                for (QAction* item : imports->actions()) seen.importItems << item->text();
              seen.industriesEnabled =
                  window.action(QStringLiteral("StandardBranchenschlsselimportieren1"))->isEnabled();
              for (QAction* item : window.menu(QStringLiteral("Importieren1"))->actions())
                if (item->text() == QStringLiteral("Abgleich")) item->trigger();
              seen.toolRan = QFile::exists(marker);

              QAction* bank = window.action(QStringLiteral("Bankverbindungen1"));
              seen.bankEnabled = bank->isEnabled();
              whenModal<Tfrm_Bank>([](Tfrm_Bank& form) {
                form.btn_new->click();
                form.chk_credit->click();
                type(form.KInstitut->lineEdit(), QStringLiteral("VISA"));
                type(form.KNummer, QStringLiteral("4111111111111234"));
                type(form.KAblauf, QStringLiteral("12"));
                type(form.KAblaufJahr, QStringLiteral("2031"));
                type(form.KInhaber->lineEdit(), QStringLiteral("Eva Meier"));
                form.btn_save->click();
                // Opened again, the stored card shows its number masked.
                form.SpeedButton16Click();
                testing::keepScreenshot(form, "bank-data.png");
                form.btn_cancel->click();
                form.btn_back->click();
              });
              bank->trigger();

              // Three contacts of the address; the card shows it again.
              database::TSYSTEMDATA* session = database::SYSTEMDATA();
              for (int i = 0; i < 3; ++i) {
                db::Statement insert(*session->IBOTransaction(),
                                     QStringLiteral("insert into KONTAKT (ADRESS_ID) values (:ID)"));
                insert.setParam(QStringLiteral("ID"), database::DATA()->CurrentAdressId());
                insert.execute();
              }
              card->StartRelationValueTimer();
              (void)QTest::qWaitFor([&] { return card->sofortinfo->value() == 3; }, 10000);
              seen.gauge = card->sofortinfo->value();
            }),
            0);
  ASSERT_TRUE(seen.ran);
  EXPECT_EQ(seen.importItems,
            (QStringList{QStringLiteral("Standard Branchenschlüssel importieren"), QStringLiteral("Abgleich")}));
  EXPECT_TRUE(seen.industriesEnabled);
  EXPECT_TRUE(seen.toolRan);
  EXPECT_TRUE(seen.bankEnabled);
  const QString stored =
      db::testing::committedValue(tenantFile, QStringLiteral("select KREDITKARTE_NUMMER from BANK")).toString();
  EXPECT_TRUE(isSealedCardNumber(stored)) << stored.toStdString();
  EXPECT_FALSE(stored.contains(QStringLiteral("1234")));
  EXPECT_EQ(seen.gauge, 3);
}

}  // namespace
}  // namespace velmora::desk
