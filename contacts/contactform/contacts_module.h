#pragma once

// Brings the contacts into the program: the document store service "DM" and
// the main window's contact commands ("Kontakte", "Neuer Kontakt",
// "Kontakte mit dieser Adresse ansehen"). Called by the program before the
// session creates its services and the main window is built.
namespace velmora::contacts {

void registerContactsModule();

}  // namespace velmora::contacts
