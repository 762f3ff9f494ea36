#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The console window as the program shows it to the user.
namespace velmora::core {

// Shows the lines in the modal "Systemkonsole". False at once when the
// program is already ending. "Ignorieren" gives false, an OK result true;
// "Sofort beenden" ends the process with exit code 0.
bool ShowSystemConsole(const QStringList& lines);

// Logs the text as kind 2 and shows the console with the console messages.
void ConsoleError(const QString& text);

// Whether the console offers "Sofort beenden" (on until hidden).
void HideConsoleExitButton();
void ShowConsoleExitButton();

// How "Sofort beenden" ends the process; an empty function restores the
// real exit. Tests install a hook instead of dying.
void setProcessExitHook(std::function<void(int exitCode)> hook);

}  // namespace velmora::core
