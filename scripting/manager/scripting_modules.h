#pragma once

namespace velmora::core {
struct StartupModules;
}

// Puts the script host into the desktop program: the script manager for the
// service key "SCRIPTER", the script engine module for the start-up, and the
// tenant update through "updateProto.vmf" on the session the start-up makes,
// and the desktop's script objects and libraries as providers of the
// engine's library sets (desktop_library_providers.h). Call after the
// session's modules are registered (it extends their createSystemData).
namespace velmora::scripting {

void registerScriptingModules(core::StartupModules& modules);

}  // namespace velmora::scripting
