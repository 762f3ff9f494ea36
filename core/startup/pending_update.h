#pragma once

// A downloaded update that waits to be installed: the update writer leaves
// the note of core/startup/update_note.h (LoadStatus "INSTALL" and the
// installer's file name InstallExecute in the per-user update folder). The
// start runs the installer instead of the program once: the note is cleared
// as soon as the installer has started.
namespace velmora::core {

enum class PendingUpdate {
  None,        // nothing pending (or no installer named)
  Started,     // the installer runs; the program must end
  NotStarted,  // the installer could not be started; the user was told
};

// Starts the pending installer of the update folder with the program folder
// as its working folder, by an argument vector. A name that is no plain file
// name is refused with the same error box as a failed start, logged, and the
// note cleared; an installer that cannot be started keeps the note.
PendingUpdate startPendingUpdateInstallation();

}  // namespace velmora::core
