#pragma once

// Brings the appointment form into the program: the main window's commands
// "Neuer Termin" (Neu1), "Terminüberblick" (Liste1) and the quick-bar
// button "Termine" (btn_termin), and the contact form's follow-up action
// "Neuer Termin". Called by the program before the main window is built.
namespace velmora::contacts {

void registerAppointmentFormModule();

}  // namespace velmora::contacts
