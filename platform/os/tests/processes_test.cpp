#include "platform/os/processes.h"

#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <vector>

#include <unistd.h>

namespace velmora::os {
namespace {

// A copy of sleep under a name no other program has, also not the probes
// of another test process.
QString probeName() { return QStringLiteral("VelmoraProbe%1").arg(QCoreApplication::applicationPid()); }

QString probeProgram() {
  const QString probe = velmora::testing::tempDir() + u'/' + probeName();
  if (!QFile::exists(probe)) {
    EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), probe));
    EXPECT_TRUE(QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  return probe;
}

std::unique_ptr<QProcess> startProbe(uid_t realUser = ::getuid()) {
  auto process = std::make_unique<QProcess>();
  if (realUser != ::getuid()) {
    // Only the real user changes: the effective user may still run the copy.
    process->setChildProcessModifier([realUser] {
      if (::setresuid(realUser, ::geteuid(), ::geteuid()) != 0) ::_exit(126);
    });
  }
  process->start(probeProgram(), {QStringLiteral("60")});
  EXPECT_TRUE(process->waitForStarted());
  return process;
}

void stop(std::vector<std::unique_ptr<QProcess>>& processes) {
  for (auto& process : processes) {
    process->kill();
    process->waitForFinished();
  }
}

TEST(CountProcesses, CountsRunningProgramsByExecutableName) {
  const QString probe = probeProgram();
  const QString name = probeName();
  const uid_t me = ::getuid();
  EXPECT_EQ(countOwnUsersProcesses(name), 0);

  std::vector<std::unique_ptr<QProcess>> probes;
  for (int i = 0; i < 2; ++i) probes.push_back(startProbe());
  EXPECT_EQ(countOwnUsersProcesses(name), 2);
  EXPECT_EQ(countProcesses(name, me), 2);
  EXPECT_EQ(countOwnUsersProcesses(name.chopped(1)), 0);
  EXPECT_EQ(countOwnUsersProcesses(name.toLower()), 0);
  EXPECT_EQ(countProcesses(name, me + 4711), 0) << "they are not another user's";

  // A program whose file was removed while it runs still counts.
  ASSERT_TRUE(QFile::remove(probe));
  EXPECT_EQ(countOwnUsersProcesses(name), 2);

  stop(probes);
  EXPECT_EQ(countOwnUsersProcesses(name), 0);
}

// Two users of one machine each run their copy: only the own user's count.
TEST(CountProcesses, ProcessesOfAnotherUserDoNotCount) {
  if (::geteuid() != 0) GTEST_SKIP() << "starting a process of another user needs root";
  constexpr uid_t kOtherUser = 65534;
  std::vector<std::unique_ptr<QProcess>> probes;
  probes.push_back(startProbe());
  probes.push_back(startProbe(kOtherUser));
  probes.push_back(startProbe(kOtherUser));
  EXPECT_EQ(countOwnUsersProcesses(probeName()), 1);
  EXPECT_EQ(countProcesses(probeName(), kOtherUser), 2);
  stop(probes);
}

TEST(CountProcesses, TheCallerCountsItself) {
  EXPECT_GE(countOwnUsersProcesses(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), 1);
}

}  // namespace
}  // namespace velmora::os
