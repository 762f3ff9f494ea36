// The program update in the program as it is put together: "Software
// Service..." on the main window fetches a checked installer from a local
// update folder, and the next start runs that installer once instead of the
// program.
#include "core/forms/tests/modal_helper.h"
#include "core/startup/update_note.h"
#include "database/autoupdate/update_info_dialog.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/ui/termination.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"

#include <QAction>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QUrl>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using ui::testing::ScriptedMessages;

class AutoUpdateProgramTest : public testing::ProgramTest {};

TEST_F(AutoUpdateProgramTest, SoftwareServiceLoadsTheUpdateAndTheNextStartInstallsIt) {
  const QString medium = velmora::testing::tempDir() + QStringLiteral("/medium/");
  const QString marker = velmora::testing::tempDir() + QStringLiteral("/installer ran");
  const QByteArray installer = "#!/bin/sh\necho ran > '" + marker.toUtf8() + "'\n";
  core::testing::writeFile(medium + QStringLiteral("install.sh"), installer);
  core::testing::writeFile(medium + QStringLiteral("update24.inf"),
                           "[Update]\r\nURL=" + QUrl::fromLocalFile(medium).toEncoded() +
                               "\r\nFile=install.sh\r\nVersion=25\r\nCaption=Version 4.1\r\nSHA256=" +
                               QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex() + "\r\n");
  core::testing::setString(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\korrand\\velm4\\AutoUpdate"),
                           QStringLiteral("UpdateURL"), QUrl::fromLocalFile(medium).toString());

  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);
  messages.expect(ui::mrOk, QStringLiteral("Das Update wurde erfolgreich geladen."));

  bool enabled = false;
  QString offered;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              QAction* service = window.action(QStringLiteral("AutoUpdateService1"));
              enabled = service->isEnabled();
              whenModal<database::Tdlg_updateinfo>([&](database::Tdlg_updateinfo& dialog) {
                offered = dialog.updatecaption->text();
                dialog.Button1->click();
              });
              service->trigger();
            }),
            0);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(offered, "Version 4.1");
  core::UpdateNote note = core::readUpdateNote(QStringLiteral("test"));
  EXPECT_EQ(note.loadStatus, "INSTALL");
  EXPECT_EQ(note.installExecute, "install.sh");
  EXPECT_FALSE(QFile::exists(marker));

  // The next start: the installer instead of the program, and only once.
  core::applicationTag().resetForTesting();
  ui::resetTerminationForTesting();
  core::runStartupBlock(core::programStartupModules());
  QElapsedTimer clock;
  clock.start();
  while (!QFile::exists(marker) && clock.elapsed() < 5000) QThread::msleep(20);
  EXPECT_TRUE(QFile::exists(marker));
  EXPECT_EQ(MainWindow(), nullptr) << "the program itself did not start";
  note = core::readUpdateNote(QStringLiteral("test"));
  EXPECT_EQ(note.loadStatus, "");
  EXPECT_EQ(note.installExecute, "");
}

}  // namespace
}  // namespace velmora::desk
