#pragma once

#include <QString>

// The one progress window of the program: a Tqd_start splash with its info
// line and bar, shown while the session connects and refreshes and during
// batch work of the main window. At most one exists; a second
// ShowProgressWindow replaces the first. Every routine does nothing when no
// window exists, so callers need not check. Main thread only.
namespace velmora::database {

// Creates and shows the window (not modally), painted at once, with the
// bar's maximum set to max.
void ShowProgressWindow(int max);
// Adds step to the bar's position and shows info; pending events are
// processed so that the window repaints.
void StepProgressWindow(int step, const QString& info);
void HideProgressWindow();
void ReshowProgressWindow();
// Releases the window.
void CloseProgressWindow();
bool IsProgressWindowShown();

// The bar's position and the info line (for tests); 0 and empty without a
// window.
int ProgressWindowPosition();
QString ProgressWindowInfo();

}  // namespace velmora::database
