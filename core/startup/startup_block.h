#pragma once

// The start-up block of the desktop program: it creates the program's
// modules and main window in their fixed order, lets the start add-on and
// the command line steer the start through the application tag, and hands
// over to the event loop.
namespace velmora::core {

struct StartupModules;

// Runs the start and then the event loop, which is skipped when no main
// window exists or termination was requested. Any exception ends the start
// silently. Gives the process's exit code.
int runStartupBlock(const StartupModules& modules);

}  // namespace velmora::core
