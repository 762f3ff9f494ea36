#include "core/log/log_file.h"

#include "core/log/tests/log_fixture.h"
#include "core/log/velmconsole.h"

#include <functional>
#include <set>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::core {
namespace {

using LogFile = LogTest;

// A line that says who wrote it and is long enough that two writes of it
// would be likely to overlap if appends were not whole.
QString numberedLine(int writer, int n) {
  return QStringLiteral("writer %1 line %2 ").arg(writer).arg(n) + QString(180, QChar(u'a' + writer % 26));
}

void expectEveryLineOnceAndWhole(const QStringList& lines, int writers, int perWriter) {
  ASSERT_EQ(lines.size(), writers * perWriter);
  std::set<QString> expected;
  for (int w = 0; w < writers; ++w)
    for (int n = 0; n < perWriter; ++n) expected.insert(numberedLine(w, n));
  std::set<QString> seen(lines.begin(), lines.end());
  EXPECT_EQ(seen.size(), lines.size()) << "a line arrived twice";
  EXPECT_TRUE(seen == expected) << "a line is missing or broken";
}

TEST_F(LogFile, LinesOfManyThreadsAllArriveWhole) {
  constexpr int kThreads = 8;
  constexpr int kLines = 1500;
  const QString path = rootFile(QStringLiteral("velmora.log"));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, path] {
      for (int n = 0; n < kLines; ++n) appendLogLine(path, numberedLine(t, n));
    });
  for (std::thread& t : threads) t.join();
  expectEveryLineOnceAndWhole(linesOf(QStringLiteral("velmora.log")), kThreads, kLines);
}

TEST_F(LogFile, LinesOfSeveralProcessesAllArriveWhole) {
  constexpr int kProcesses = 4;
  constexpr int kLines = 1000;
  const QString path = rootFile(QStringLiteral("velmora.log"));
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int n = 0; n < kLines; ++n) appendLogLine(path, numberedLine(p, n));
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  expectEveryLineOnceAndWhole(linesOf(QStringLiteral("velmora.log")), kProcesses, kLines);
}

TEST_F(LogFile, AppendsInCodePage1252) {
  const QString path = QDir(velmora::testing::tempDir()).filePath(QStringLiteral("x.log"));
  QFile::remove(path);
  appendLogLine(path, QStringLiteral("Müller €"));
  appendLogLine(path, QStringLiteral("zwei"));
  EXPECT_EQ(velmora::testing::readFile(path), QByteArray("M\xFCller \x80\nzwei\n"));
  touchLogFile(path);
  EXPECT_EQ(velmora::testing::readFile(path).size(), 14);
}

TEST_F(LogFile, AFileThatCannotBeWrittenRaisesWithTheReason) {
  blockLogFile(QStringLiteral("velmora.log"));
  try {
    appendLogLine(rootFile(QStringLiteral("velmora.log")), QStringLiteral("x"));
    FAIL() << "no error";
  } catch (const LogWriteError& e) {
    const QString message = QString::fromUtf8(e.what());
    EXPECT_TRUE(message.contains(rootFile(QStringLiteral("velmora.log")))) << e.what();
  }
  EXPECT_THROW(touchLogFile(rootFile(QStringLiteral("velmora.log"))), LogWriteError);
}

mode_t modeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st.st_mode & 07777;
}

// The logs hold tenant paths and user names: whoever writes them, they are
// for the owner only, also a file that was readable by others before.
TEST_F(LogFile, LogFilesAreForTheOwnerOnly) {
  const mode_t umaskBefore = ::umask(022);
  setLoggerBrandName(QStringLiteral("startlog"));
  const struct {
    const char* file;
    std::function<void()> write;
  } writers[] = {
      {"velmora.log", [] { ConsoleLog(QStringLiteral("normal"), 1); }},
      {"verudevur.log", [] { ConsoleLog(QStringLiteral("debug"), 4); }},
      {"startlog.log", [] { WriteLog(QStringLiteral("init SubSystem")); }},
  };
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.file);
    const QString path = rootFile(QString::fromLatin1(writer.file));
    writer.write();
    EXPECT_EQ(modeOf(path), 0600u) << "a new file";
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    writer.write();
    EXPECT_EQ(modeOf(path), 0600u) << "an existing file readable by others";
  }
  ::umask(umaskBefore);
}

TEST_F(LogFile, DriveRootNamesLandInTheRootFolderInLowerCase) {
  EXPECT_EQ(logFilePath(QStringLiteral("C:\\velmora.log")), rootFile(QStringLiteral("velmora.log")));
  EXPECT_EQ(logFilePath(QStringLiteral("c:\\Verudevur.LOG")), rootFile(QStringLiteral("verudevur.log")));
  EXPECT_THROW(logFilePath(QStringLiteral("D:\\velmora.log")), LogWriteError);
}

}  // namespace
}  // namespace velmora::core
