#pragma once

// Puts the options dialog behind the main window's "Einstellungen..." (all
// pages) and the campaign page's "Einstellung..." (page "Verhalten"), and
// gives the dialog what it reaches of the desk: whether the main window
// exists, its appointment symbols and the desktop schemes.
namespace velmora::desk {

void registerOptionsCommandsModule();

}  // namespace velmora::desk
