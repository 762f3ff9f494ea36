#include "platform/registry/hive.h"

#include <QDir>
#include <QStandardPaths>

namespace velmora::registry {

QString hiveRootName(Hive hive) {
  return hive == Hive::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

QString hiveFolder() {
  const QString overridden = qEnvironmentVariable("VELMORA_REGISTRY_DIR");
  if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
  // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config when that is unset.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/korrand");
}

QString hiveFilePath(Hive hive) {
  const QString fileName = hive == Hive::LocalMachine ? QStringLiteral("hklm.reg") : QStringLiteral("hkcu.reg");
  return hiveFolder() + u'/' + fileName;
}

}  // namespace velmora::registry
