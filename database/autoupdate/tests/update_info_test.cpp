// "/upd": the start-up's hook shows the information file of the settings,
// by default the one beside the program.
#include "core/startup/startup_modules.h"
#include "database/autoupdate/auto_update_module.h"
#include "database/autoupdate/tests/update_test_support.h"
#include "database/autoupdate/update_info_dialog.h"
#include "platform/os/folders.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace velmora::database {
namespace {

using namespace testing;

// Returns void because ASSERT_TRUE leaves the function by a plain return; a failure here is
// recorded, but the calling test runs on.
void writeInformation(const QString& path, const QByteArray& caption) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Update]\r\nCaption=" + caption + "\r\nFile=setup.sh\r\nVersion=25\r\nDescr=<p>Neu</p>\r\n");
}

class UpdateInfoTest : public UpdateTest {};

TEST_F(UpdateInfoTest, TheTestSwitchShowsTheInformationFileOfTheSettings) {
  const QString besideProgram = os::programFolderWithSeparator() + "updatetest.inf";
  const QString elsewhere = QDir(velmora::testing::tempDir()).filePath("dev/update.inf");
  // Both files exist in every row and differ in their caption, so the caption shown tells which of
  // them was read.
  writeInformation(besideProgram, "beside the program");
  writeInformation(elsewhere, "from the setting");
  struct Row {
    const char* name;
    QString setting;
    QString caption;
    bool fileButton;
  };
  // The last row names a file that does not exist: the window still comes, with its default
  // caption and without the file button, as no file name was read.
  const Row rows[] = {
      {"no setting", QString(), "beside the program", true},
      {"a setting", elsewhere, "from the setting", true},
      {"a setting naming no file", elsewhere + ".missing", "Softwareaktualisierung über das Internet", false},
  };
  // Goes through the hooks, as the start-up does, so the registration is tested along with the
  // window.
  core::StartupModules modules;
  registerAutoUpdateModule(modules);
  ASSERT_TRUE(modules.showUpdateInfoTest);
  ASSERT_TRUE(modules.executeAutoUpdate);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetCase();
    // An empty setting is not written, which leaves the default beside the program in force.
    if (!row.setting.isEmpty()) writeSetting("InfoTestFile", row.setting);
    ModalResponder<Tdlg_updateinfo> window([&](Tdlg_updateinfo& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "velmora Aktualisierung");
      EXPECT_EQ(dialog.updatecaption->text(), row.caption);
      EXPECT_EQ(dialog.Button1->isVisibleTo(&dialog), row.fileButton);
      // Closes the modal window; without it the call below would not return.
      dialog.Button2->click();
    });
    modules.showUpdateInfoTest();
    EXPECT_EQ(window.shown(), 1);
  }
}

}  // namespace
}  // namespace velmora::database
