#pragma once

namespace velmora::core {
struct StartupModules;
}

// Hands the start-up its two entries into the auto update: the check of
// the update reminder and the "/upd" window.
namespace velmora::database {

void registerAutoUpdateModule(core::StartupModules& modules);

}  // namespace velmora::database
