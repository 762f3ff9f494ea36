#include "database/autoupdate/update_settings.h"

#include "core/log/velmconsole.h"
#include "platform/os/folders.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

namespace velmora::database {

namespace {

QString readOr(const registry::Registry& reg, const char* name, const QString& fallback) {
  const QString value = reg.ReadString(QString::fromLatin1(name)).trimmed();
  return value.isEmpty() ? fallback : value;
}

}  // namespace

QString updateSettingsKey() { return QStringLiteral("Software\\korrand\\velm4\\AutoUpdate"); }

UpdateSettings readUpdateSettings() {
  UpdateSettings settings{QStringLiteral("https://update.korrand.de/velm4/"),
                          QStringLiteral("https://update.korrand.de/velm4/wartung/"), QString(),
                          os::programFolderWithSeparator() + QStringLiteral("updatetest.inf")};
  try {
    registry::Registry reg(registry::HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(updateSettingsKey())) return settings;
    settings.baseUrl = readOr(reg, "UpdateURL", settings.baseUrl);
    settings.maintenanceUrl = readOr(reg, "MaintenanceURL", settings.maintenanceUrl);
    settings.trustedCaFile = readOr(reg, "TrustedCA", settings.trustedCaFile);
    settings.infoTestFile = readOr(reg, "InfoTestFile", settings.infoTestFile);
  } catch (const registry::RegistryError& e) {
    core::ConsoleLogException(e, QStringLiteral("readUpdateSettings"));
  }
  return settings;
}

}  // namespace velmora::database
