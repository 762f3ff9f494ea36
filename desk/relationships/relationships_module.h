#pragma once

// Brings the relationships onto each main window: the page "Beziehungen"
// and the main menu's "Neue Beziehungen hinzufügen...". Called by the
// program before the main window is built.
namespace velmora::desk {

class RelationshipPage;
class Tfrm_kdr1;

void registerRelationshipsModule();

// Puts the page into the window (once; later calls give the same page).
// Needs TDATA: nullptr without it.
RelationshipPage* attachRelationshipPage(Tfrm_kdr1& window);

}  // namespace velmora::desk
