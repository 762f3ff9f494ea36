#pragma once

#include "platform/office/uno/office_installation.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace velmora::office {

// One soffice of our own: started with its own profile folder in a fresh
// temporary folder (so that it never meets the user's running LibreOffice or
// another program's), listening on a pipe of its own name, in a process
// group of its own so that ending it also ends the soffice.bin that the start
// script runs. Destroying a process that still runs ends it (SIGKILL to the
// group) and removes its folder.
class OfficeProcess {
 public:
  // Throws OfficeError StartFailed when the program cannot be started.
  OfficeProcess(const OfficeInstallation& installation, bool headless);
  ~OfficeProcess();
  OfficeProcess(const OfficeProcess&) = delete;
  OfficeProcess& operator=(const OfficeProcess&) = delete;

  // The UNO address of the program's component context.
  QString connectUrl() const;
  bool isRunning();
  // Waits up to msecs for the program to end on its own; true when it has.
  bool waitForExit(int msecs);
  // Ends the program and everything it started, and waits for it.
  void kill();
  // The process group of the program (the start script's process id).
  qint64 processGroup() const { return pid_; }
  // The last lines the program wrote to its error output, for messages.
  QString errorOutput() const;

 private:
  QTemporaryDir folder_;
  QString pipeName_;
  QProcess process_;
  qint64 pid_ = 0;
};

}  // namespace velmora::office
