#pragma once

// Puts the tools manager, the relation figures and the small desktop
// commands of this folder into every main window: the tools of
// "Imports/config.ini" in the menu "Importieren", the card's relation timer,
// "Standard Branchenschlüssel importieren" and "Verschieben...".
namespace velmora::desk {

void registerToolsMenuModule();

}  // namespace velmora::desk
