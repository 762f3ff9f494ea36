#pragma once

#include <QString>

class QWidget;

// Opening a file or a web address with the desktop's default application,
// and the test the address card uses for web addresses.
namespace velmora::core {

// True when the text begins with "WWW.", "HTTP://" or "HTTPS://" in any
// case; false for texts shorter than 4 characters.
bool IsWebAddress(const QString& text);

// The program log's text for a shell failure code; empty for every other
// code (success).
QString shellExecuteErrorText(int code);

// Opens the file or address with the desktop's default application. An
// address beginning with "www." opens as "http://" + the address. A failure
// is written as an error line of the program log; the result says whether
// the desktop took it. The form is the window that asked; the desktop
// application gets its own window.
bool ShellOpen(const QString& fileOrAddress, QWidget* form);

// A web site the user asked for (the card's "W" button, "WebSite öffnen"):
// ShellOpen under the hourglass, and when no program opens it (no web browser, no xdg-open) the
// user is told so in an error box.
bool OpenWebSite(const QString& address, QWidget* form);

}  // namespace velmora::core
