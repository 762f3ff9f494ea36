#pragma once

#include "platform/script/binding.h"

#include <functional>
#include <memory>

// The script functions over the helpers of vm_strings.h, shared by the
// desktop program and the import engine: "Empty", "GetVelmoraAnrede" and
// "GetNormDate" (the strings library, no uses name) and "ExitApp",
// "ConvStr", "GetConvStr", "getid", "ConvToVar" and "xInputBox" (the
// library "vmFunctions").
namespace velmora::scripting {

std::shared_ptr<const script::Library> vmStringsLibrary();

// How "ExitApp" ends the program. The desktop closes its main window
// through the normal closing path; the import engine ends its run. The
// script's run halts after the call in either case.
using ExitAppHandler = std::function<void()>;

// A new library each call (the handler is part of it), named "vmFunctions".
std::shared_ptr<script::Library> vmFunctionsLibrary(ExitAppHandler exitApp);

}  // namespace velmora::scripting
