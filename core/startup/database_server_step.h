#pragma once

// The database server check of the start: without a running server the
// program cannot work, so the start is abandoned, unless the server is being
// installed, in which case the setup assistant runs first.
namespace velmora::core {

class ApplicationTag;

// True with "/noservercheck", else when the embedded engine is installed
// or a server answers on the local host (server_check.h).
bool DatabaseServerRunning();

// When the server does not run: HKCU Software\korrand\InterBase LoadStatus
// other than "INSTALL", or a server version already recorded under HKLM
// Software\Borland\InterBase\CurrentVersion\ (Version): the service notice
// for a missing server and tag 15. "INSTALL" without a version: the
// installation-mode message, the setup assistant (waited for), and tag 15
// with termination when the server still does not run.
void checkDatabaseServerAtStart(ApplicationTag& tag);

// Starts the setup assistant of the program folder and waits for it:
// "Options/assistent", or "Options/assistent.exe" when only that exists.
// False (and a log line) when there is none or it cannot be started.
bool runSetupAssistant();

}  // namespace velmora::core
