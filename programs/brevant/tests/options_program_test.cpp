// The options dialog in the program as it is put together: "Einstellungen..."
// of the Extras menu opens it with every page, a changed option is saved
// with OK, and the next start of the program (a new session over the same
// folders and registry) shows it kept. With VELMORA_SCREENSHOT_DIR set the
// dialog's picture is kept as options-dialog.png.

#include "core/forms/tests/modal_helper.h"
#include "core/optionsdialog/qd_options2.h"
#include "core/startup/sub_system_module.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/ui/testing/scripted_inputs.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace velmora::desk {
namespace {

using core::Tqd_options2;
using core::testing::whenModal;
using ui::testing::ScriptedInputs;
using ui::testing::ScriptedMessages;

QStringList texts(const QListWidget& list) {
  QStringList result;
  for (int row = 0; row < list.count(); ++row) result << list.item(row)->text();
  return result;
}

class OptionsProgramTest : public testing::ProgramTest {};

TEST_F(OptionsProgramTest, AnOptionChangedInTheDialogIsKeptForTheNextStart) {
  struct Seen {
    bool ran = false, enabled = false, allPages = true, onlyOwnCampaigns = false;
    QString caption;
    QStringList schemes, schemesAfterNew, sharedMenu;
    int shownAgain = -1, storedAgain = -1;
  } seen;
  {
    ScriptedMessages messages;
    messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
    database::testing::scriptTenantCreationAndLogin(tenantFile);
    EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
                seen.ran = true;
                QAction* options = window.action(QStringLiteral("Einstellungen1"));
                seen.enabled = options->isEnabled();
                whenModal<Tqd_options2>([&](Tqd_options2& dialog) {
                  seen.caption = dialog.windowTitle();
                  for (int page = 0; page < dialog.PageControl1->count(); ++page)
                    seen.allPages = seen.allPages && dialog.PageControl1->isTabVisible(page);
                  testing::keepScreenshot(dialog, "options-dialog.png");
                  seen.schemes = texts(*dialog.ListBox1);
                  {
                    ScriptedInputs inputs;
                    inputs.answer(QStringLiteral("Vertrieb"));
                    dialog.Button5->click();
                  }
                  seen.schemesAfterNew = texts(*dialog.ListBox1);
                  dialog.DubScore->setValue(50);
                  dialog.be_tak->item(1)->setCheckState(Qt::Checked);  // only the user's own campaigns
                  dialog.OKBtn->click();
                });
                options->trigger();
                seen.onlyOwnCampaigns = window.onlyOwnCampaigns();
                if (QMenu* shared = window.action(QStringLiteral("DesktopSchemas1"))->menu())
                  for (QAction* entry : shared->actions()) seen.sharedMenu << entry->text();
              }),
              0);
  }
  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.enabled);
  EXPECT_EQ(seen.caption, QStringLiteral("Velmora einstellen"));
  EXPECT_TRUE(seen.allPages);
  EXPECT_TRUE(seen.onlyOwnCampaigns);  // handed to the window at once
  // The user's own layouts, then the new shared scheme, which the window's
  // menu "Andere" lists after OK.
  EXPECT_EQ(seen.schemes, (QStringList{"Standard Desktop", "Big Desktop", "Mini Desktop"}));
  EXPECT_EQ(seen.schemesAfterNew, seen.schemes + QStringList{"Vertrieb"});
  EXPECT_TRUE(seen.sharedMenu.contains(QStringLiteral("Vertrieb"))) << seen.sharedMenu.join(", ").toStdString();

  // The next start logs in to the tenant made above.
  whenModal<database::TStartConnectionAssistant>([](database::TStartConnectionAssistant& start) {
    start.Username->setText(QStringLiteral("Erika Muster"));
    start.pwd->setText(QStringLiteral("Sicher-123"));
    start.databases->setCurrentText(QStringLiteral("Hauptsitz"));
    start.BtnLogin->click();
  });
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.storedAgain = core::SubSYSTEM()->SubSystem()->InternalOptions().DubScore;
              whenModal<Tqd_options2>([&](Tqd_options2& dialog) {
                seen.shownAgain = dialog.DubScore->value();
                dialog.CancelBtn->click();
              });
              window.action(QStringLiteral("Einstellungen1"))->trigger();
            }),
            0);
  EXPECT_EQ(seen.storedAgain, 165);
  EXPECT_EQ(seen.shownAgain, 50);
}

}  // namespace
}  // namespace velmora::desk
