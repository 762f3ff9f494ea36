// The menu "Importieren" filled from the tools file, the programs its items
// start (an argument vector, waiting with the main window hidden), and the
// only folders the tools file is read from.

#include "desk/toolsmenu/tools_manager.h"

#include "desk/toolsmenu/trusted_files.h"
#include "platform/os/folders.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QWidget>

namespace velmora::desk {
namespace {

// Creates the missing folders first and replaces the content of a file that already exists.
void writeFile(const QString& path, const QByteArray& bytes) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Both ways of starting a program are replaced by recorders, so a click adds the program and its
// arguments to started and no process runs.
class ToolsMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    iniFile = velmora::testing::tempDir() + QStringLiteral("/tools/config.ini");
    manager.mainWindow = &window;
    manager.startDetached = [this](const ToolCommand& command) {
      started << QStringList{command.program} + command.arguments;
      return true;
    };
    manager.runAndWait = [this](const ToolCommand& command) {
      started << QStringList{command.program} + command.arguments;
      // Noted while the tool counts as running; when the click returns the window is back, and it
      // would be too late to see it hidden.
      hiddenWhileRunning = window.isHidden();
      return true;
    };
    manager.refreshSession = [this] { ++refreshes; };
    // A window never shown counts as hidden, which would make the check for the hidden window pass
    // by itself.
    window.show();
  }

  // Compares the text as the action holds it, so an ampersand in a tool's name has to be given
  // doubled. Null when no item matches.
  QAction* item(const QString& caption) const {
    for (QAction* action : importMenu.actions())
      if (action->text() == caption) return action;
    return nullptr;
  }

  QString iniFile;
  // Declared before manager and so destroyed after it; the manager's pointer to the window stays
  // valid for its whole life.
  QWidget window;
  QMenu importMenu;
  TToolsManager manager;
  QList<QStringList> started;
  bool hiddenWhileRunning = false;
  int refreshes = 0;
};

TEST_F(ToolsMenu, EachToolIsAnItemThatStartsItsProgramAsAnArgumentVector) {
  writeFile(iniFile,
            "[Filters]\r\nCSV & Text=1\r\nAbgleich=1\r\nKaputt=1\r\n"
            "[CSV & Text]\r\nOperation=execute\r\nFile=%path%Imports\\csv --in \"Liste 1.csv\"\r\n"
            "[Abgleich]\r\nOperation=ExecuteWait\r\nFile=abgleich\r\nRefresh=yes\r\n"
            "[Kaputt]\r\nOperation=start\r\nFile=kaputt\r\n");
  // An item that is there before the filling must stay: 3 tools are counted, but the menu has 4
  // actions and the first tool stands at index 1.
  importMenu.addAction(QStringLiteral("Standard Branchenschlüssel importieren"));
  EXPECT_EQ(manager.FillToolsMenu(iniFile, &importMenu), 3);
  ASSERT_EQ(importMenu.actions().size(), 4);
  // Qt takes a single ampersand as the mnemonic mark, so the name's own one is doubled for
  // display.
  EXPECT_EQ(importMenu.actions().at(1)->text(), QStringLiteral("CSV && Text"));
  EXPECT_TRUE(importMenu.menuAction()->isVisible());

  item(QStringLiteral("CSV && Text"))->trigger();
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started.at(0), (QStringList{os::programFolderWithSeparator() + QStringLiteral("Imports/csv"),
                                        QStringLiteral("--in"), QStringLiteral("Liste 1.csv")}));
  EXPECT_EQ(refreshes, 0);

  item(QStringLiteral("Abgleich"))->trigger();
  ASSERT_EQ(started.size(), 2);
  // Abgleich has ExecuteWait and Refresh=yes: the window is hidden during the run, shown
  // afterwards, and the session refreshed once. The CSV tool before it asked for no refresh and
  // left the count at 0.
  EXPECT_TRUE(hiddenWhileRunning);
  EXPECT_FALSE(window.isHidden()) << "shown again afterwards";
  EXPECT_EQ(refreshes, 1);

  item(QStringLiteral("Kaputt"))->trigger();
  EXPECT_EQ(started.size(), 2) << "an unknown operation starts nothing";

  // A script's menu command names its tool.
  EXPECT_TRUE(manager.RunToolNamed(QStringLiteral("csv & text")));
  EXPECT_EQ(started.size(), 3);
  // The name is searched as the file writes it, with a single ampersand and in any case; an
  // unknown one answers false and starts nothing.
  EXPECT_FALSE(manager.RunToolNamed(QStringLiteral("Nirgends")));
  EXPECT_EQ(started.size(), 3);
}

TEST_F(ToolsMenu, AFileWithoutToolsLeavesAnEmptyMenuHidden) {
  // One text has no [Filters] at all, the other stops before the header's closing bracket; both
  // give no tools.
  for (const QByteArray& text : {QByteArray("[CSV]\nOperation=execute\nFile=csv\n"), QByteArray("\xff\x01[Filters")}) {
    writeFile(iniFile, text);
    QMenu menu;
    EXPECT_EQ(manager.FillToolsMenu(iniFile, &menu), 0);
    EXPECT_FALSE(menu.menuAction()->isVisible());
  }
  QMenu missing;
  // The empty path is what toolsConfigFile() answers when it finds no file.
  EXPECT_EQ(manager.FillToolsMenu(QString(), &missing), 0);
  EXPECT_FALSE(missing.menuAction()->isVisible());
}

// The real way of starting: the waiting tool has ended when the click
// returns; a program that does not exist is only logged.
TEST_F(ToolsMenu, AWaitingToolHasEndedWhenTheClickReturns) {
  // Keeps its own ways of starting, so real processes run here; only the session refresh is
  // replaced.
  TToolsManager real;
  real.mainWindow = &window;
  real.refreshSession = [] {};
  const QString marker = velmora::testing::tempDir() + QStringLiteral("/ran marker");
  // The marker's path contains a blank and is therefore quoted in the File value; split in two,
  // touch would not create the file looked for.
  writeFile(iniFile, QByteArray("[Filters]\nT=\nMissing=\n[T]\nOperation=executewait\nFile=touch \"") +
                         marker.toUtf8() + "\"\n[Missing]\nOperation=executewait\nFile=/no/such/tool\n");
  QMenu menu;
  ASSERT_EQ(real.FillToolsMenu(iniFile, &menu), 2);
  menu.actions().at(0)->trigger();
  // Checked without any waiting: the file can be missing only if the click returned before the
  // tool had done its work.
  EXPECT_TRUE(QFile::exists(marker));
  menu.actions().at(1)->trigger();
  // The window must also come back when the program could not be started.
  EXPECT_FALSE(window.isHidden());
}

// Sets an environment variable for one test.
class ScopedEnvironment {
 public:
  // had_ is read before the variable is overwritten, because qgetenv() gives an empty value both
  // for an unset variable and for one set to nothing.
  ScopedEnvironment(const char* name, const QString& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value.toUtf8());
  }
  ~ScopedEnvironment() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the test passes string
  // literals.
  const char* name_;
  bool had_;
  QByteArray old_;
};

// The files are added one at a time, from the place that must not count to the one that counts
// most: the user's folder is ignored, the program folder is used, and the administrator's folder
// wins over it while both files exist.
TEST(TrustedFiles, TheToolsFileComesFromTheAdministratorsFolderOrTheProgramFolderOnly) {
  const QString admin = velmora::testing::tempDir() + QStringLiteral("/etc-xdg");
  const QString own = velmora::testing::tempDir() + QStringLiteral("/user-config");
  // Both variables get their old values back when the test function is left, also after a failed
  // assertion.
  const ScopedEnvironment adminFolders("XDG_CONFIG_DIRS", admin);
  const ScopedEnvironment ownFolder("XDG_CONFIG_HOME", own);
  const QString inProgram = os::programFolder() + QStringLiteral("/Imports/config.ini");
  const QString inAdmin = admin + QStringLiteral("/velmora/Imports/config.ini");

  writeFile(own + QStringLiteral("/velmora/Imports/config.ini"), "[Filters]\nUser=\n");
  // Only the lookup of the path is tested; the statement is never run.
  writeFile(own + QStringLiteral("/velmora/branche.sql"), "delete from BRANCHE;\n");
  EXPECT_EQ(toolsConfigFile(), QString()) << "the user's own configuration is no place for it";
  EXPECT_EQ(industryScriptFile(), QString());

  writeFile(inProgram, "[Filters]\nProgram=\n");
  EXPECT_EQ(toolsConfigFile(), inProgram);
  writeFile(inAdmin, "[Filters]\nAdmin=\n");
  EXPECT_EQ(toolsConfigFile(), inAdmin);
  // Removed so that a later lookup in the program folder does not find this test's file.
  QFile::remove(inProgram);
  QFile::remove(inAdmin);
}

}  // namespace
}  // namespace velmora::desk
