#include "platform/db/embedded_engine.h"

#include <QCoreApplication>
#include <QDir>

namespace velmora::db {

QString configureEmbeddedEngine(const QString& configRoot) {
  if (qEnvironmentVariableIsEmpty("FIREBIRD")) {
    const QString root = configRoot.isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("firebird"))
                             : configRoot;
    qputenv("FIREBIRD", QDir::toNativeSeparators(QDir(root).absolutePath()).toLocal8Bit());
  }
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
    const QString lock = QDir(QDir::tempPath()).filePath(QStringLiteral("velmora-firebird"));
    qputenv("FIREBIRD_LOCK", lock.toLocal8Bit());
  }
  QDir().mkpath(qEnvironmentVariable("FIREBIRD_LOCK"));
  return qEnvironmentVariable("FIREBIRD");
}

}  // namespace velmora::db
