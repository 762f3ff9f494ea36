#pragma once

// Brings the contacts into the program: the document store service "DM" and
// the main window's contact commands ("Kontakte", "Neuer Kontakt",
// "Kontakte mit dieser Adresse ansehen"). Called by the program before the
// session creates its services and the main window is built.
#include <functional>

namespace velmora::contacts {

void registerContactsModule();

// The follow-up action "Neuer Termin" of a saved contact, given the contact
// person the contact was held with (-1 for none). Set by the appointment
// form's module before the main window is built; unset, the contact form
// does not offer the action.
void setNewAppointmentAction(std::function<void(int apId)> action);

}  // namespace velmora::contacts
