#include "core/services/std_sys_service_file.h"

#include "core/services/service_file_error.h"
#include "core/services/tests/service_log.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::core {
namespace {

QString scratchFile(const char* name) { return QDir(velmora::testing::tempDir()).filePath(QString::fromLatin1(name)); }

TEST(ServiceFile, ReadsEveryByteUnchangedAcrossBlocks) {
  QByteArray content;
  for (int i = 0; i < 5000; ++i) content.append(char(i % 256));  // NUL, 0x80..0x9F, CR and LF among them
  const QString path = scratchFile("doc.bin");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();

  StdSysServiceFile service;
  service.FileName = path;
  EXPECT_TRUE(service.ReadFromFile());
  EXPECT_EQ(service.Text, content);
}

TEST(ServiceFile, AMissingFileIsLoggedAndLeavesTheBuffer) {
  testing::clearConsoleLog();
  StdSysServiceFile service;
  service.FileName = scratchFile("missing.txt");
  service.Text = "old";
  EXPECT_FALSE(service.ReadFromFile());
  EXPECT_EQ(service.Text, "old");
  EXPECT_EQ(testing::consoleLogLines().filter("COMPONENT=StdSysServiceFile.ReadFromFile:ERROR=").size(), 1);
}

TEST(ServiceFile, WritesTheBufferWithOneLineBreakAndReportsFailures) {
  StdSysServiceFile service;
  service.FileName = scratchFile("out.txt");
  service.Text = "Vorlage \xE4";
  service.WriteTOFile();
  EXPECT_EQ(velmora::testing::readFile(service.FileName), "Vorlage \xE4\r\n");

  service.FileName = scratchFile("no-such-folder/out.txt");
  EXPECT_THROW(service.WriteTOFile(), ServiceFileError);

  // Stored documents go back byte for byte.
  service.FileName = scratchFile("out.bin");
  service.Text = QByteArray("\x00\x01PK\r\n", 6);
  service.WriteBytesToFile();
  EXPECT_EQ(velmora::testing::readFile(service.FileName), service.Text);
}

}  // namespace
}  // namespace velmora::core
