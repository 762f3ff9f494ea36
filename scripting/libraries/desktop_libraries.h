#pragma once

#include "platform/script/binding.h"
#include "scripting/helpers/vm_libraries.h"

#include <memory>
#include <vector>

// The script libraries of the desktop program and the library sets a run
// gets: the desktop set (events and routines) and the customize set (the
// system script that brands the main window). The script objects library
// and the string and function libraries come from scripting/objects and
// scripting/helpers; the classes of script-built dialogs from the
// interpreter's StdCtrls.
namespace velmora::script {
class Scripter;
}

namespace velmora::scripting {

// "tDateConv": the date routines of forms.
std::shared_ptr<const script::Library> dateConvLibrary();
// The alignments al* and the classes of script-built dialogs (no uses name).
std::shared_ptr<const script::Library> classLibrary();
// "vMCR_customize": the routines of "customize.vmf" on the main window.
std::shared_ptr<const script::Library> customizeLibrary();
// "IntegrationTypes": TeContact and TeContactExt (only through uses).
std::shared_ptr<const script::Library> integrationTypesLibrary();

// The desktop's "ExitApp": asks the main window to close through its normal
// closing path (so no edit or transaction is lost); the script's run ends.
void closeDesktopForScript();
// Another way for the desktop's "ExitApp" (the script engine module's own);
// empty: closeDesktopForScript again.
void setDesktopExitAppHandler(ExitAppHandler handler);

// The desktop set: tDateConv, vmFunctions, the script base library (error
// manager and database list), the strings library, velmScriptObjects and
// the class library.
std::vector<std::shared_ptr<const script::Library>> desktopLibraries();
// The customize set: vMCR_customize.
std::vector<std::shared_ptr<const script::Library>> customizeLibraries();

// The sets handed to a scripter, in the shape of the script engine
// module's library providers.
void addDesktopLibraries(script::Scripter& scripter);
void addCustomizeLibraries(script::Scripter& scripter);

// Makes the named libraries known to "uses" (IntegrationTypes, vmFunctions,
// vMCR_customize, velmScriptObjects, tDateConv). Once per program.
void registerDesktopLibraries();

}  // namespace velmora::scripting
