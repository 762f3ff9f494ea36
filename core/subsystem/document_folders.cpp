#include "core/subsystem/document_folders.h"

#include "platform/os/folders.h"

#include <QStandardPaths>

namespace velmora::core {

namespace {
QString withSeparator(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
}  // namespace

QString documentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return withSeparator(documents.isEmpty() ? os::driveRootFolder() : documents);
}

QString applicationTempFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return withSeparator(os::driveRootFolder()) + QStringLiteral("TEMP/");
  return withSeparator(data) + QStringLiteral("Korrand/");
}

QString safeFolderName(const QString& name) {
  QString safe = name;
  safe.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(u'\0'), QLatin1Char('_'));
  if (safe == QLatin1String(".") || safe == QLatin1String("..")) return QStringLiteral("_");
  return safe;
}

}  // namespace velmora::core
