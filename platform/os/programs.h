#pragma once

#include <QString>
#include <QStringList>

namespace velmora::os {

// Starts a program with an argument vector (never through a shell, so no
// argument can become a command). An empty working folder keeps the current
// one. With wait, returns when the program has ended and gives its exit code
// (-1 when it crashed or was killed); without, the program runs on its own.
// False when it cannot be started; errorText then says why (German).
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder, bool wait,
                  int* exitCode = nullptr, QString* errorText = nullptr);

// Opens a file or a URL ("mailto:", "https:", "file:") with the desktop's
// default application; true when the desktop took it.
bool openDocument(const QString& pathOrUrl);

}  // namespace velmora::os
