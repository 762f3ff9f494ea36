#pragma once

#include <QString>

#include <stdexcept>

// Appending to the log files. Every call opens the file, writes and closes
// it again. Writers of the process take turns, and each line goes to the
// file in one append, so lines of several threads (and of several programs
// sharing the file) never mix.
namespace velmora::core {

// A log file could not be written; what() says why (UTF-8).
class LogWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Appends the line and a line end (text in code page 1252), creating the
// file when it is missing. Log files are readable by their owner only (mode
// 0600). Throws LogWriteError.
void appendLogLine(const QString& path, const QString& line);

// Creates the file when it is missing and writes nothing. Throws
// LogWriteError.
void touchLogFile(const QString& path);

// Where a log file the system names in the drive root ("C:\velmora.log")
// lives: the drive-root folder, the name in lower case. Throws LogWriteError
// for a name outside the drive root.
QString logFilePath(const QString& windowsName);

}  // namespace velmora::core
