#pragma once

#include "scripting/objects/desktop_script_context.h"

// Puts the desktop's script objects and libraries into the library sets of
// the script engine: the desktop set (events and routines) gets tDateConv,
// vmFunctions, the script base library, the strings library,
// velmScriptObjects and the class library; the customize set gets
// vMCR_customize. Before each run the script objects are pointed at the
// program as it is then (main window, data modules, sub-system, script
// manager). The libraries are made once, so compiled sections are reused.
namespace velmora::scripting {

// The program objects of this moment; members that do not exist yet (no
// login, no main window) are missing.
DesktopScriptContext runningProgramContext();

// Registers the providers and the uses-names of the desktop libraries. A
// second call changes nothing.
void registerDesktopLibraryProviders();

}  // namespace velmora::scripting
