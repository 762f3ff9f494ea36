#pragma once

namespace velmora::core {

// Puts the program together: fills programStartupModules() with the modules
// of the subsystems Brevant is built from. Called by main before the start.
void registerBrevantModules();

}  // namespace velmora::core
