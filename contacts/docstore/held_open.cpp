#include "contacts/docstore/held_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::contacts {

bool isHeldOpen(const QFileInfo& file) {
  if (QFileInfo::exists(file.dir().filePath(QStringLiteral(".~lock.") + file.fileName() + QLatin1Char('#'))))
    return true;
  QFile probe(file.absoluteFilePath());
  if (!probe.open(QIODevice::ReadOnly)) return true;
  probe.close();
  return false;
}

bool isOfficeLockFile(const QFileInfo& file) { return file.fileName().startsWith(QStringLiteral(".~lock.")); }

}  // namespace velmora::contacts
