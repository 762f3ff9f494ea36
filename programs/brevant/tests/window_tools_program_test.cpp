// The main window's help in the program as it is put together: the help
// shipped in the program folder opens from "Hilfe" and the quick bar.

#include "core/help/help_window.h"
#include "core/help/html_help.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QDir>
#include <QTextBrowser>

namespace velmora::desk {
namespace {

class WindowToolsProgramTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    const QString runtime = velmora::testing::sourceDir() + QStringLiteral("/runtime");
    const QDir help(runtime + QStringLiteral("/Help"));
    QDir().mkpath(core::helpFolder());
    for (const QString& file : help.entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(help.filePath(file), QDir(core::helpFolder()).filePath(file)));
    ASSERT_TRUE(
        QFile::copy(runtime + QStringLiteral("/helpsys.ini"), core::testing::homePath(QStringLiteral("helpsys.ini"))));
  }
};

TEST_F(WindowToolsProgramTest, HelpOpensFromTheMainWindow) {
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false, helpEnabled = false;
    QString contentsPage, contentsTitle, quickBarPage, quickStartPage;
  } seen;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              seen.ran = true;
              QAction* help = window.action(QStringLiteral("VelmoraHilfe1"));
              seen.helpEnabled = help->isEnabled();
              help->trigger();
              if (core::THelpWindow* shown = core::openHelpWindow(); shown && shown->isVisible()) {
                seen.contentsPage = shown->currentPage();
                seen.contentsTitle = shown->browser->documentTitle();
              }
              window.action(QStringLiteral("QuickStartSchnelleinstieg1"))->trigger();
              if (core::THelpWindow* shown = core::openHelpWindow()) seen.quickStartPage = shown->currentPage();
              core::closeHelpWindow();
            }),
            0);
  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.helpEnabled);
  EXPECT_EQ(seen.contentsPage, "index.html");
  EXPECT_EQ(seen.contentsTitle, "Velmora Hilfe");
  EXPECT_EQ(seen.quickStartPage, "schnellstart.html");  // branding text 3
}

}  // namespace
}  // namespace velmora::desk
