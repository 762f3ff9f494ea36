#pragma once

#include "platform/script/binding.h"

#include <memory>
#include <vector>

// The libraries every scripter of the programs gets: for Basic first its
// own runtime names, then SysUtils and Classes.
namespace velmora::script::stdlib {

std::vector<std::shared_ptr<const Library>> standardLibraries(bool basic);

// Makes "SysUtils" (with its aliases) and "Classes" known to "uses".
void registerStandardLibraries();

}  // namespace velmora::script::stdlib
