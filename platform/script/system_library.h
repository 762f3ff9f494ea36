#pragma once

#include "platform/script/binding.h"

#include <memory>

// The library of a language that every scripter searches last: the
// built-in routines (Length, Inc, Copy, WriteLn ... in Pascal; Len, Mid,
// UBound, Print ... in Basic), the variant-array routines, the exception
// helpers and the classes TObject, TComponent and Exception with its family.
namespace velmora::script {

std::shared_ptr<const Library> systemLibrary(bool basic);

}  // namespace velmora::script
