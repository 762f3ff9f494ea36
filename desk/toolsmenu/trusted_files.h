#pragma once

#include <QString>
#include <QStringList>

// The only places the tools file "Imports/config.ini" and the standard
// industry script "branche.sql" are read from: the administrator's
// configuration folders ("velmora" in each folder of $XDG_CONFIG_DIRS,
// /etc/xdg/velmora by default), then the program folder. Never a folder
// that the tenant's data, a setting of the user or the user's own
// configuration names: these files start programs and run SQL.
namespace velmora::desk {

QStringList trustedConfigFolders();

// The first of "<folder>/<relativePath>" that exists as a file; empty
// when none does.
QString trustedConfigFile(const QString& relativePath);

QString toolsConfigFile();     // Imports/config.ini
QString industryScriptFile();  // branche.sql

}  // namespace velmora::desk
