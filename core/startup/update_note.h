#pragma once

#include <QString>

// The note a downloaded update leaves for the next start, and the folder the
// update files live in.
//
// The note lies under HKCU Software\korrand\velm4\\system\update (the doubled
// separator is part of the key): LoadStatus "INSTALL" while an installer
// waits, and InstallExecute, the installer's plain file name in the update
// folder. The update folder belongs to the user (below the drive-root folder,
// $VELMORA_ROOT), never to the program folder, so a download cannot replace
// a file of the installed program.
namespace velmora::core {

struct UpdateNote {
  QString loadStatus;
  QString installExecute;

  bool installPending() const { return loadStatus == QLatin1String("INSTALL") && !installExecute.isEmpty(); }
};

// The key of the note, as the writer and the start-up spell it.
QString updateNoteKey();

// The note as stored; a missing key or value reads as empty, a value of the
// wrong kind is logged with the place and read as empty.
UpdateNote readUpdateNote(const QString& place);

// Install: LoadStatus "INSTALL" and InstallExecute the file name; otherwise
// both empty. Creates the key when missing; registry errors go to the caller.
void writeUpdateNote(bool install, const QString& installExecute);

// The per-user folder of the update files, created (owner only) on demand.
QString updateFolder();

// True when the name is a plain file name: not empty, no "/" or "\", no
// ".." and not "." (an installer name must not reach outside the folder).
bool isPlainFileName(const QString& name);

}  // namespace velmora::core
