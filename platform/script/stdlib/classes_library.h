#pragma once

#include "platform/script/binding.h"

#include <memory>

// The library "Classes": TStrings (the methods every list of lines has,
// string lists and the Items and Lines of controls alike) and TStringList.
namespace velmora::script::stdlib {

const ClassDef& stringsClass();
const ClassDef& stringListClass();
std::shared_ptr<const Library> classesLibrary();

}  // namespace velmora::script::stdlib
