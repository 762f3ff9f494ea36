#include "platform/os/processes.h"

#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <vector>

namespace velmora::os {
namespace {

TEST(CountProcesses, CountsRunningProgramsByExecutableName) {
  // A copy of sleep under a name no other program has.
  const QString probe = velmora::testing::tempDir() + QStringLiteral("/VelmoraProbe");
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), probe));
  ASSERT_TRUE(QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  EXPECT_EQ(countProcesses(QStringLiteral("VelmoraProbe")), 0);

  std::vector<std::unique_ptr<QProcess>> probes;
  for (int i = 0; i < 2; ++i) {
    probes.push_back(std::make_unique<QProcess>());
    probes.back()->start(probe, {QStringLiteral("60")});
    ASSERT_TRUE(probes.back()->waitForStarted());
  }
  EXPECT_EQ(countProcesses(QStringLiteral("VelmoraProbe")), 2);
  EXPECT_EQ(countProcesses(QStringLiteral("VelmoraProb")), 0);
  EXPECT_EQ(countProcesses(QStringLiteral("velmoraprobe")), 0);

  // A program whose file was removed while it runs still counts.
  ASSERT_TRUE(QFile::remove(probe));
  EXPECT_EQ(countProcesses(QStringLiteral("VelmoraProbe")), 2);

  for (auto& process : probes) {
    process->kill();
    process->waitForFinished();
  }
  EXPECT_EQ(countProcesses(QStringLiteral("VelmoraProbe")), 0);
}

TEST(CountProcesses, TheCallerCountsItself) {
  EXPECT_GE(countProcesses(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), 1);
}

}  // namespace
}  // namespace velmora::os
