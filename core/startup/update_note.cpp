#include "core/startup/update_note.h"

#include "core/startup/registry_values.h"
#include "platform/os/folders.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>

namespace velmora::core {

QString updateNoteKey() { return QStringLiteral("Software\\korrand\\velm4\\\\system\\update"); }

UpdateNote readUpdateNote(const QString& place) {
  return {readRegistryString(registry::HKEY_CURRENT_USER, updateNoteKey(), QStringLiteral("LoadStatus"), place),
          readRegistryString(registry::HKEY_CURRENT_USER, updateNoteKey(), QStringLiteral("InstallExecute"), place)};
}

void writeUpdateNote(bool install, const QString& installExecute) {
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  reg.OpenKey(updateNoteKey(), true);
  reg.WriteString(QStringLiteral("LoadStatus"), install ? QStringLiteral("INSTALL") : QString());
  reg.WriteString(QStringLiteral("InstallExecute"), install ? installExecute : QString());
}

QString updateFolder() {
  const QString folder = os::driveRootFolder() + QStringLiteral("/update");
  if (!QDir(folder).exists()) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  return folder;
}

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String("..")) &&
         name != QLatin1String(".");
}

}  // namespace velmora::core
