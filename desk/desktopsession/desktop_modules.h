#pragma once

namespace velmora::core {
struct StartupModules;
}

// Puts the desktop into the program's start: after the login the stored
// procedures and the central data module TDATA over the session, then the
// main window with the address card over them.
namespace velmora::desk {

void registerDesktopModules(core::StartupModules& modules);

}  // namespace velmora::desk
