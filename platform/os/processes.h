#pragma once

#include <QString>

#include <sys/types.h>

namespace velmora::os {

// The number of running processes of one user (the real user id in
// /proc/<pid>/status) whose executable has this file name ("Brevant"), found
// in /proc: the name of /proc/<pid>/exe, or where that cannot be read the
// name in the command line or, last, the kernel's process name. The calling
// process counts too when it matches; zombies do not.
int countProcesses(const QString& executableName, uid_t realUser);

// Those of the calling process's real user: several users of one machine
// each run their own copy.
int countOwnUsersProcesses(const QString& executableName);

}  // namespace velmora::os
