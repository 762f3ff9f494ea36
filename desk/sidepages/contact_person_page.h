#pragma once

// The page "Ansprechpartner" of the main window: the contact persons of the
// current address (the card's grid on TDATA's SQL_AP) with its buttons,
// sort box and popup.
namespace velmora::desk {

class Tfrm_kdr1;

// Shows the page "Ansprechpartner" and makes the person apId the current row
// of the contact persons of the card's current address. Nothing is selected
// when the address has no such person.
void selectContactPerson(Tfrm_kdr1& window, int apId);

}  // namespace velmora::desk
