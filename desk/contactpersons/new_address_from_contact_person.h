#pragma once

namespace velmora::database {
class TDATA;
}

// "Als Adresse hinzufügen": the current contact person of TDATA.SQL_AP
// becomes a new private-person address.
namespace velmora::desk {

class TAddressCard;
class Tfrm_kdr1;

// Starts "Neue Adresse" in the window and fills the new ADRESSE row from the
// person: first name and surname, street, postcode, city, numbers, e-mail,
// web address and address type; the used birthday goes into the
// private-person frame, and the salutation picks "Herr" or "Frau" on the
// card. The user saves the address as any new one. False when there is no
// current person or the new address could not be begun.
bool NewAddressFromContactPerson(database::TDATA& data, Tfrm_kdr1& window, TAddressCard& card);

}  // namespace velmora::desk
