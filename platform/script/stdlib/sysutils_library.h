#pragma once

#include "platform/script/binding.h"

#include <memory>

// The library "SysUtils": strings and conversions, Format and its
// relatives, dates and times, files and text files, message and input
// boxes (through platform/ui), with a German system's settings.
namespace velmora::script::stdlib {

std::shared_ptr<const Library> sysUtilsLibrary();

// Basic's own names for the same things (MsgBox, InputBox with the prompt
// first, Year, Month, DateSerial, ...); a Basic scripter gets it before
// SysUtils.
std::shared_ptr<const Library> basicRuntimeLibrary();

namespace detail {
// The parts of SysUtils, one file each.
void addStringRoutines(Library& lib);
void addDateRoutines(Library& lib);
void addFileRoutines(Library& lib);
void addDialogRoutines(Library& lib);
// Basic's names.
void addBasicDateRoutines(Library& lib);
void addBasicDialogRoutines(Library& lib);
}  // namespace detail

}  // namespace velmora::script::stdlib
