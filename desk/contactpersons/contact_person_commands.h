#pragma once

// The main window's contact-person commands: "Neuer Ansprechpartner"
// (NeuerAnsprechpartner1) and "Ansprechpartner bearbeiten"
// (Ansprechpartnerbearbeiten1), both on the form behind EditContactPerson.
namespace velmora::database {
class TDATA;
}

namespace velmora::desk {

// A new person of the current address; afterwards the address's list is
// read again ordered by priority (also when the form was cancelled).
void NewContactPersonCommand(database::TDATA& data);

// The current person of the address's list in the form; without persons
// the user is asked whether to create one.
void EditContactPersonCommand(database::TDATA& data);

// Registers both with the main window; before the window is built.
void registerContactPersonCommands();

}  // namespace velmora::desk
