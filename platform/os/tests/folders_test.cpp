#include "platform/os/folders.h"

#include "platform/os/tests/scoped_environment.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora::os {
namespace {

using velmora::testing::homeDir;
using velmora::testing::rootDir;
using velmora::testing::tempDir;

struct PathCase {
  const char* windowsPath;
  QString expected;
};

TEST(ProgramFolder, IsVelmoraHomeOrTheExecutablesFolder) {
  EXPECT_EQ(programFolder(), QDir::cleanPath(homeDir()));
  EXPECT_EQ(programFolderWithSeparator(), QDir::cleanPath(homeDir()) + u'/');
  ScopedEnvironment unset("VELMORA_HOME", std::nullopt);
  EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
}

TEST(ProgramFolder, SystemPathsStayInsideIt) {
  const QString home = QDir::cleanPath(homeDir());
  const PathCase cases[] = {
      {"System\\CoreSys.kdt", home + QStringLiteral("/System/CoreSys.kdt")},
      {"Options\\assistent.exe", home + QStringLiteral("/Options/assistent.exe")},
      {"UserProfiles/Vertrieb.upf", home + QStringLiteral("/UserProfiles/Vertrieb.upf")},
      {".\\System\\\\corebase.kdt", home + QStringLiteral("/System/corebase.kdt")},
      {"System\\..\\Imports\\config.ini", home + QStringLiteral("/Imports/config.ini")},
      {"", home},
      // Settings must not lead out of the program folder.
      {"..\\velmora.log", QString()},
      {"System\\..\\..\\etc\\passwd", QString()},
      {"\\Windows\\win.ini", QString()},
      {"/etc/passwd", QString()},
      {"C:\\Programme\\x.exe", QString()},
      {"d:relative.txt", QString()},
  };
  for (const PathCase& c : cases) EXPECT_EQ(systemPath(QString::fromUtf8(c.windowsPath)), c.expected) << c.windowsPath;
}

TEST(DriveRoot, FilesOfDriveCGoToTheRootFolder) {
  const QString root = QDir::cleanPath(rootDir());
  EXPECT_EQ(driveRootFolder(), root);
  const PathCase cases[] = {
      {"C:\\velmora.log", root + QStringLiteral("/velmora.log")},
      {"c:\\sqlscript.sql", root + QStringLiteral("/sqlscript.sql")},
      {"C:\\Zelto.LOG", root + QStringLiteral("/Zelto.LOG")},
      {"C:/verudevur.log", root + QStringLiteral("/verudevur.log")},
      {"D:\\velmora.log", QString()},
      {"C:\\..\\etc\\passwd", QString()},
      {"C:\\", QString()},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(driveRootFile(QString::fromUtf8(c.windowsPath)), c.expected) << c.windowsPath;
}

TEST(DriveRoot, DefaultsToTheStateFolderAndIsCreated) {
  ScopedEnvironment noRoot("VELMORA_ROOT", std::nullopt);
  const QString state = tempDir() + QStringLiteral("/state");
  {
    ScopedEnvironment stateHome("XDG_STATE_HOME", state.toLocal8Bit());
    EXPECT_EQ(driveRootFolder(), state + QStringLiteral("/velmora"));
    EXPECT_TRUE(QFileInfo(state + QStringLiteral("/velmora")).isDir());
  }
  // A relative XDG_STATE_HOME is ignored, as the XDG rules say.
  const QString home = tempDir() + QStringLiteral("/home");
  ScopedEnvironment userHome("HOME", home.toLocal8Bit());
  ScopedEnvironment relative("XDG_STATE_HOME", QByteArray("relative/state"));
  EXPECT_EQ(driveRootFolder(), home + QStringLiteral("/.local/state/velmora"));
  EXPECT_TRUE(QFileInfo(home + QStringLiteral("/.local/state/velmora")).isDir());
}

}  // namespace
}  // namespace velmora::os
