#pragma once

// The program-wide "termination requested" state: once the program has been
// asked to end, windows that would wait for the user are no longer shown.
// Only a flag: ending the event loop stays with the code that runs it (it checks the
// state before it starts the loop and quits a running one).
namespace velmora::ui {

// Marks the program as ending.
void requestTermination();

// True after requestTermination() and while the application object is
// being torn down.
bool terminationRequested();

// Asks every visible top-level window to close, as if the user had closed
// it, also after one refused (QApplication::closeAllWindows stops at the
// first refusal, and the order of the windows is not fixed). The normal
// closing path of the program: the main window runs its cleanup.
void closeVisibleWindows();

// Tests only: back to "running".
void resetTerminationForTesting();

}  // namespace velmora::ui
