#pragma once

#include <QString>

// The program's help: HTML pages in the folder "Help" of the program folder,
// shown in the help window. Help context numbers lead to pages through the
// topic table helpsys.ini (GetHelpTopic).
namespace velmora::core {

class THelpWindow;

// "<program folder>/Help".
QString helpFolder();
// True when the help's start page "index.html" is installed.
bool HtmlHelpInstalled();

// Installs the help window as the viewer of help requests when the help is
// installed; false (and no viewer) without it. The main window calls it when
// it sets up its help.
bool installHtmlHelp();

// Shows the page (a file name in the help folder) in the help window, which
// is created on the first request. A page that does not exist shows the
// start page; false when neither exists.
bool ShowHelpPage(const QString& pageFile);
// The help window, or nullptr while none has been opened.
THelpWindow* openHelpWindow();
// Closes and frees the help window (tests, program end).
void closeHelpWindow();

}  // namespace velmora::core
