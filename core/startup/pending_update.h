#pragma once

// A downloaded update that waits to be installed: the update writer leaves
// LoadStatus = "INSTALL" and the installer's file name InstallExecute
// (relative to the program folder) under HKCU
// Software\korrand\velm4\\system\update (the doubled separator is part of
// the key). While they stay set, every start runs the installer instead of
// the program; clearing them is the installer's job.
namespace velmora::core {

enum class PendingUpdate {
  None,        // nothing pending (or no installer named)
  Started,     // the installer runs; the program must end
  NotStarted,  // the installer could not be started; the user was told
};

// Starts the pending installer in the program folder. Only a file inside
// the program folder is started: a name that leaves it is refused with the
// same error box as a failed start, and logged.
PendingUpdate startPendingUpdateInstallation();

}  // namespace velmora::core
