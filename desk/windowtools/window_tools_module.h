#pragma once

// Brings the main window's tools: help and the help window, the quick-start
// page, the debug log, the web addresses, the tenant manager, the assistant
// character, the language switch and the sales-planning launchers.
// Called by the program before the main window is built.
namespace velmora::desk {

void registerWindowToolsModule();

}  // namespace velmora::desk
