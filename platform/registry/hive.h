#pragma once

#include <QString>

// The two hives of the store and where their files lie: HKEY_CURRENT_USER in
// hkcu.reg, HKEY_LOCAL_MACHINE in hklm.reg, both in $VELMORA_REGISTRY_DIR when
// that is set, else in $XDG_CONFIG_HOME/korrand (~/.config/korrand).
namespace velmora::registry {

enum class Hive { CurrentUser, LocalMachine };

// The names the system's code uses for the root keys.
inline constexpr Hive HKEY_CURRENT_USER = Hive::CurrentUser;
inline constexpr Hive HKEY_LOCAL_MACHINE = Hive::LocalMachine;

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE", as the file's sections begin.
QString hiveRootName(Hive hive);

QString hiveFolder();
QString hiveFilePath(Hive hive);

}  // namespace velmora::registry
