#pragma once

#include "platform/script/binding.h"

#include <memory>

// The error manager and the client-database list as scripts see them
// (classes TvmScriptErrorManager and TvmScriptDatabaseList, the enumeration
// TScriptConnectionType). The library has no uses name: a run gets it with
// its library set. Scripts cannot create an error manager; the program hands
// one over. A database list may be created with an owner.
namespace velmora::scripting {

std::shared_ptr<const script::Library> scriptBaseLibrary();

}  // namespace velmora::scripting
