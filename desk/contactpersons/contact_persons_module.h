#pragma once

// The contact persons in the running program: the form behind
// EditContactPerson and the window's command "Als Adresse hinzufügen".
namespace velmora::desk {

class TAddressCard;
class Tfrm_kdr1;

// After the window and its card exist.
void attachContactPersons(Tfrm_kdr1& window);

// "Als Adresse hinzufügen" in the window: NewAddressFromContactPerson over
// the running program's data module and the window's address card.
bool NewAddressFromContactPerson(Tfrm_kdr1& window);

}  // namespace velmora::desk
