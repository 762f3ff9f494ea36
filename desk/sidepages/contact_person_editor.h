#pragma once

#include <functional>

// The entry point of the contact-person form. The form registers itself
// here; the side page, the relationship jump and the card commands open it
// through EditContactPerson. The person is the current row of TDATA's AP
// (TDATA.AP_SetId) when `existing` is set, else a new one of the current
// address.
namespace velmora::desk {

// Opens the form; true when it saved the person. Without a registered form
// the user is told that the command is not available yet, and the result is
// false.
bool EditContactPerson(bool existing);

// Registers the form (an empty function removes it).
void setContactPersonEditor(std::function<bool(bool existing)> editor);
bool hasContactPersonEditor();

}  // namespace velmora::desk
