#pragma once

#include "platform/registry/hive.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace velmora::registry {

// Gives every test its own hive folder, so that tests see an empty registry
// also when a whole test program runs in one process.
class FreshHive : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<QTemporaryDir>(velmora::testing::tempDir() + QStringLiteral("/hive-XXXXXX"));
    ASSERT_TRUE(folder_->isValid());
    useFolder(folder_->path());
  }

  static void useFolder(const QString& folder) { qputenv("VELMORA_REGISTRY_DIR", folder.toLocal8Bit()); }
  QString folder() const { return folder_->path(); }

  static QString fileText(Hive hive) { return QString::fromUtf8(velmora::testing::readFile(hiveFilePath(hive))); }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace velmora::registry
