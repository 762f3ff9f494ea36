#pragma once

#include <QString>

namespace velmora::os {

// The number of running processes whose executable has this file name
// ("Brevant"), found in /proc: the name of /proc/<pid>/exe, or where that
// cannot be read (another user's process) the name in the command line or,
// last, the kernel's process name. The calling process counts too when its
// name matches; zombies do not.
int countProcesses(const QString& executableName);

}  // namespace velmora::os
