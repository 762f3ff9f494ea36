#include "database/autoupdate/update_address.h"

namespace velmora::database {

bool isAllowedUpdateAddress(const QUrl& url) {
  if (!url.isValid()) return false;
  if (url.scheme() == QLatin1String("https")) return !url.host().isEmpty();
  return url.scheme() == QLatin1String("file") && url.isLocalFile();
}

QUrl addressInFolder(const QString& folder, const QString& fileName) {
  QString address = folder.trimmed();
  if (!address.endsWith(u'/')) address += u'/';
  return QUrl(address + fileName);
}

}  // namespace velmora::database
