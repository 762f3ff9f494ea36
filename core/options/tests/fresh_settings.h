#pragma once

#include "core/log/command_line.h"
#include "platform/registry/hive.h"
#include "platform/text/cp1252.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace velmora::core::testing {

// Every test gets an empty registry, an empty home folder (documents and
// application data) and no log files, so that tests of one process never
// see each other's settings.
class FreshSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<QTemporaryDir>(velmora::testing::tempDir() + QStringLiteral("/settings-XXXXXX"));
    ASSERT_TRUE(folder_->isValid());
    const QString home = folder_->filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    qputenv("VELMORA_REGISTRY_DIR", folder_->filePath(QStringLiteral("registry")).toLocal8Bit());
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    QDir root(velmora::testing::rootDir());
    for (const QString& name : root.entryList(QDir::Files)) root.remove(name);
    setCommandLineForTesting({});
  }

  QString homeFolder() const { return folder_->filePath(QStringLiteral("home")); }

  // The program log ("C:\velmora.log") as text.
  static QString logText() {
    return text::fromCp1252(velmora::testing::readFile(velmora::testing::rootDir() + QStringLiteral("/velmora.log")));
  }

  // The current user's hive file as text.
  static QString hiveText() {
    return QString::fromUtf8(velmora::testing::readFile(registry::hiveFilePath(registry::HKEY_CURRENT_USER)));
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace velmora::core::testing
