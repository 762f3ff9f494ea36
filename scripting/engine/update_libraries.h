#pragma once

#include "platform/script/binding.h"

#include <memory>
#include <vector>

// Library set 0 of the script engine: the libraries of the tenant's update
// script ("updateProto.vmf"), in this order: TatvMCR_updatescriptLibrary
// (the schema functions), TatvMCR_us_assistWelcomeLibrary (the welcome
// window) and TatvMCR_us_assistDoUpdateLibrary (the progress window). The
// schema functions work on the connection given to InitUpdateScriptData.
namespace velmora::scripting {

const std::vector<std::shared_ptr<const script::Library>>& updateScriptLibraries();

}  // namespace velmora::scripting
