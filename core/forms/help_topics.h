#pragma once

#include <QString>

#include <functional>

// Help context numbers and the topics of the HTML help. The table is the
// file helpsys.ini in the program folder: section HELPCONTEXT, one key per
// context number (decimal) whose value names an HTML topic file. It is read
// at every request, so an edited table takes effect at once.
namespace velmora::core {

// The topic file of a help context; "desktop.html" for an empty or missing
// entry and on any failure.
QString GetHelpTopic(int helpContext);

// The viewer that shows a topic of the program's help file. The main window
// installs it when it sets up the help; until then a help request shows nothing.
using HtmlHelpViewer = std::function<void(const QString& topic)>;
void setHtmlHelpViewer(HtmlHelpViewer viewer);
// True while a viewer is installed: only then can a help request show
// anything, so commands that ask for help are disabled without one.
bool HtmlHelpAvailable();

// The two kinds of help request of the help hook; both show the topic of the
// context number.
void HelpContextCallback(int helpContext);
void HelpContextCallback2(int helpContext);

}  // namespace velmora::core
