#pragma once

#include "core/log/command_line.h"
#include "core/log/log_clock.h"
#include "core/log/logger.h"
#include "platform/text/cp1252.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace velmora::core {

// Every log test starts without switches, with the default brand, a fixed
// clock (05.03.2024 07:08:09) and no log files in the drive-root folder.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setCommandLineForTesting({});
    setLoggerBrandName(QStringLiteral("velmora"));
    setLogClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    QDir root(velmora::testing::rootDir());
    for (const QString& name : root.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      QFileInfo(root.filePath(name)).isDir() ? QDir(root.filePath(name)).removeRecursively() : root.remove(name);
  }
  void TearDown() override {
    setLogClockForTesting({});
    setCommandLineForTesting({});
  }

  static QString rootFile(const QString& name) { return QDir(velmora::testing::rootDir()).filePath(name); }

  // The lines of a log file (cp1252, one line end each).
  static QStringList linesOf(const QString& name) {
    const QString text = text::fromCp1252(velmora::testing::readFile(rootFile(name)));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }

  // A directory where the log file should be, so that writing it fails.
  static void blockLogFile(const QString& name) { ASSERT_TRUE(QDir().mkpath(rootFile(name))); }
};

}  // namespace velmora::core
