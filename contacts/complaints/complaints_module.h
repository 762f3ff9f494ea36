#pragma once

// Brings the complaints into the program: the main window's commands
// "Neue Reklamation..." (menu and business popup) and "Reklamationsgründe".
// Called by the program before the main window is built.
namespace velmora::contacts {

void registerComplaintsModule();

}  // namespace velmora::contacts
