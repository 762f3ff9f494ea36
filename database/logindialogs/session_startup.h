#pragma once

namespace velmora::core {
struct StartupModules;
}

// Puts the session module and the login into the program's start: the
// start-up creates TSYSTEMDATA (which brings the service registry) and runs
// its login loop with the start and tenant dialogs.
namespace velmora::database {

void registerSessionModules(core::StartupModules& modules);

}  // namespace velmora::database
