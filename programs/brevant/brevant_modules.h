#pragma once

namespace velmora::brevant {

// Puts the program together: points the branding texts at the branding
// library and fills programStartupModules() with the modules of the
// subsystems Brevant is built from. Called by main before the start.
void registerBrevantModules();

}  // namespace velmora::brevant
