#include "testsupport/process_folders.h"

#include <QDir>

namespace velmora::testing {

ProcessFolders::ProcessFolders() : scratch_(QDir::tempPath() + QStringLiteral("/velmora-test-XXXXXX")) {
  if (!scratch_.isValid()) return;
  const QDir base(scratch_.path());
  for (const char* sub : {"home", "root", "registry", "tmp"}) base.mkpath(QString::fromLatin1(sub));
  qputenv("VELMORA_HOME", base.filePath(QStringLiteral("home")).toLocal8Bit());
  qputenv("VELMORA_ROOT", base.filePath(QStringLiteral("root")).toLocal8Bit());
  qputenv("VELMORA_REGISTRY_DIR", base.filePath(QStringLiteral("registry")).toLocal8Bit());
  qputenv("VELMORA_TEST_TMP", base.filePath(QStringLiteral("tmp")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", base.filePath(QStringLiteral("tmp")).toLocal8Bit());
  qputenv("XDG_STATE_HOME", base.filePath(QStringLiteral("tmp")).toLocal8Bit());
}

}  // namespace velmora::testing
