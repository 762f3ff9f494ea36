#pragma once

#include <QString>

// Starting the programs that lie beside the desktop program (an update
// installer, the setup assistant). Programs are started with an argument
// vector, never through a shell.
namespace velmora::core {

// Starts the file (environment variables in its name expanded) without
// arguments in the working folder and does not wait; true when it started.
// A failure is logged with the reason.
bool StartProgram(const QString& file, const QString& folder);

// Starts the file exactly as named, like StartProgram; with wait it returns
// when the program has ended.
bool startProgramFile(const QString& file, const QString& folder, bool wait = false);

// The file a relative path names inside the program folder ("setup\install",
// "Options/assistent"), with environment variables expanded; empty when the
// path leaves the program folder: absolute, ".." above the folder, or a
// symbolic link that points outside.
QString fileInsideProgramFolder(const QString& relativePath);

}  // namespace velmora::core
