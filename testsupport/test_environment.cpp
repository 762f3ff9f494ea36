#include "testsupport/test_environment.h"

#include <QDir>
#include <QFile>

namespace velmora::testing {

namespace {
QString envDir(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }
}  // namespace

QString homeDir() { return envDir("VELMORA_HOME"); }
QString rootDir() { return envDir("VELMORA_ROOT"); }
QString registryDir() { return envDir("VELMORA_REGISTRY_DIR"); }
QString tempDir() { return envDir("VELMORA_TEST_TMP"); }
QString sourceDir() { return QStringLiteral(VELMORA_SOURCE_DIR); }
QString binDir() { return QStringLiteral(VELMORA_BIN_DIR); }

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace velmora::testing
