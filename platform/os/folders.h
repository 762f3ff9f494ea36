#pragma once

#include <QString>

// The folders that stand where the Windows program stood: the program folder
// (the executable's folder, or $VELMORA_HOME) and the drive root "C:\" that
// some logs are written to ($VELMORA_ROOT, default $XDG_STATE_HOME/velmora).
namespace velmora::os {

// Without a trailing separator.
QString programFolder();
// With a trailing "/", for code that appends a file name.
QString programFolderWithSeparator();

// A Windows-style path relative to the program folder ("System\CoreSys.kdt")
// as a path under it ("<program folder>/System/CoreSys.kdt"); file names keep
// their spelling. Such paths come from settings, so one that would leave the
// program folder (absolute, a drive letter, ".." above the folder) gives an
// empty text.
QString systemPath(const QString& windowsRelative);

// Created on demand.
QString driveRootFolder();

// A file the system writes to the drive root: "C:\velmora.log" (the drive
// letter in either case) is "<drive root>/velmora.log", the name as written.
// A path on another drive or leaving the root gives an empty text.
QString driveRootFile(const QString& windowsPath);

}  // namespace velmora::os
