/*
 * Finds the tools file and the industry script by trying the folders in a fixed order, system
 * configuration first and program folder last.
 */
#include "desk/toolsmenu/trusted_files.h"

#include "platform/os/folders.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace velmora::desk {

QStringList trustedConfigFolders() {
  QStringList folders;
  // The first location is the user's own ($XDG_CONFIG_HOME), the rest are
  // the system's.
  const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    if (folder != own) folders << folder + QStringLiteral("/velmora");
  folders << os::programFolder();
  return folders;
}

QString trustedConfigFile(const QString& relativePath) {
  // The first hit wins: a file present in both /etc/xdg/velmora and the program folder is taken
  // from /etc/xdg/velmora. A directory of the same name is passed over.
  for (const QString& folder : trustedConfigFolders()) {
    const QFileInfo file(folder + u'/' + relativePath);
    if (file.isFile()) return file.filePath();
  }
  return QString();
}

QString toolsConfigFile() { return trustedConfigFile(QStringLiteral("Imports/config.ini")); }

QString industryScriptFile() { return trustedConfigFile(QStringLiteral("branche.sql")); }

}  // namespace velmora::desk
