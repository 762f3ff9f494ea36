#include "platform/ini/ini_file.h"

#include "platform/ini/ini_error.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::ini {
namespace {

using namespace Qt::StringLiterals;

QString pathOf(const QString& name) { return QDir(velmora::testing::tempDir()).filePath(name); }

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedByTheFirstChange) {
  const QString path = pathOf(u"user.ini"_s);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString(u"SYMBOLS"_s, u"Image0"_s, u"empty"_s), u"empty"_s);
  ini.EraseSection(u"SYMBOLS"_s);
  ini.DeleteKey(u"SYMBOLS"_s, u"Image0"_s);
  EXPECT_FALSE(QFile::exists(path)) << "reading and removing nothing create no file";

  ini.WriteString(u"SYMBOLS"_s, u"Image0"_s, u"termin.bmp"_s);
  ini.WriteString(u"SYMBOLS"_s, u"Image1"_s, u"anruf.bmp"_s);
  EXPECT_EQ(velmora::testing::readFile(path), QByteArray("[SYMBOLS]\r\nImage0=termin.bmp\r\nImage1=anruf.bmp\r\n"))
      << "every change is on disk at once";
  EXPECT_EQ(ini.ReadString(u"symbols"_s, u"image1"_s, {}), u"anruf.bmp"_s);
}

TEST(IniFile, AChangeKeepsWhatAnotherProgramWroteSinceOpening) {
  const QString path = pathOf(u"shared.ini"_s);
  writeFile(path, "[A]\r\nx=1\r\n");
  IniFile ini(path);
  writeFile(path, "[A]\r\nx=1\r\nother=2\r\n");
  ini.WriteString(u"A"_s, u"mine"_s, u"3"_s);
  EXPECT_EQ(velmora::testing::readFile(path), QByteArray("[A]\r\nx=1\r\nother=2\r\nmine=3\r\n"));
  EXPECT_EQ(ini.ReadString(u"A"_s, u"other"_s, {}), u"2"_s);
}

TEST(IniFile, UnreadableFileIsAnError) {
  const QString path = pathOf(u"folder.ini"_s);
  ASSERT_TRUE(QDir().mkpath(path));
  try {
    IniFile ini(path);
    FAIL() << "a folder cannot be read as a file";
  } catch (const IniError& error) {
    EXPECT_TRUE(error.message().contains(u"konnte nicht gelesen werden"_s)) << error.message().toStdString();
  }
}

TEST(IniFile, FailedWriteChangesNothing) {
  const QString path = pathOf(u"missing-folder/config.ini"_s);
  IniFile ini(path);
  try {
    ini.WriteInteger(u"Client"_s, u"Port"_s, 3050);
    FAIL() << "the folder does not exist";
  } catch (const IniError& error) {
    EXPECT_TRUE(error.message().contains(u"konnte nicht gespeichert werden"_s)) << error.message().toStdString();
  }
  EXPECT_FALSE(ini.ValueExists(u"Client"_s, u"Port"_s)) << "the object still shows the file";
}

TEST(IniFile, UpdateFileWritesTheDocument) {
  const QString path = pathOf(u"update.ini"_s);
  IniFile ini(path);
  ini.WriteBool(u"Env"_s, u"Flag"_s, true);
  ASSERT_TRUE(QFile::remove(path));
  ini.UpdateFile();
  EXPECT_TRUE(IniFile(path).ReadBool(u"Env"_s, u"Flag"_s, false));
}

}  // namespace
}  // namespace velmora::ini
