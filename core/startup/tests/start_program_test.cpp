#include "core/startup/start_program.h"

#include "core/startup/tests/startup_fixture.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

using namespace testing;

TEST(ProgramFolderFiles, OnlyFilesInsideTheProgramFolderAreAccepted) {
  const QString home = velmora::testing::homeDir();
  writeFile(homePath("setup/install.sh"), "");
  const QString outside = QDir(velmora::testing::tempDir()).filePath("evil.sh");
  writeFile(outside, "");
  QFile::link(outside, homePath("setup/link.sh"));
  QFile::link(velmora::testing::tempDir(), homePath("escape"));
  qputenv("VELMORA_TEST_UP", "..");
  qputenv("VELMORA_TEST_SUB", "setup");
  struct Case {
    const char* value;
    QString file;  // empty: refused
  };
  const Case cases[] = {
      {"setup\\install.sh", home + "/setup/install.sh"},
      {"setup/install.sh", home + "/setup/install.sh"},
      {"./setup/../setup/install.sh", home + "/setup/install.sh"},
      {"%VELMORA_TEST_SUB%\\install.sh", home + "/setup/install.sh"},
      {"setup/not-yet-there.sh", home + "/setup/not-yet-there.sh"},
      {"../evil.sh", ""},
      {"setup/../../evil.sh", ""},
      {"%VELMORA_TEST_UP%/evil.sh", ""},
      {"/bin/sh", ""},
      {"C:\\Windows\\evil.exe", ""},
      {"setup/link.sh", ""},
      {"escape/evil.sh", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fileInsideProgramFolder(QString::fromLatin1(c.value)), c.file) << c.value;
}

TEST(ProgramFolderFiles, StartedProgramsRunWithoutAShell) {
  const QString script = writeMarkerScript(homePath("tool.sh"), QDir(velmora::testing::tempDir()).filePath("ran"));
  EXPECT_TRUE(startProgramFile(script, velmora::testing::homeDir(), true));
  EXPECT_TRUE(QFile::exists(QDir(velmora::testing::tempDir()).filePath("ran")));
  EXPECT_FALSE(startProgramFile(homePath("tool.sh; touch injected"), velmora::testing::homeDir(), true))
      << "a name is a file name, never a command";
  EXPECT_FALSE(QFile::exists(homePath("injected")));
  EXPECT_FALSE(StartProgram(homePath("missing"), velmora::testing::homeDir()));
  EXPECT_FALSE(consoleMessages().filter("konnte nicht gestartet werden").isEmpty());
}

}  // namespace
}  // namespace velmora::core
