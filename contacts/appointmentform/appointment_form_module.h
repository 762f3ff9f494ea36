#pragma once

// Brings the appointment form into the program: the main window's commands
// "Neuer Termin" (Neu1), "Terminüberblick" (Liste1) and the quick-bar
// button "Termine" (btn_termin), and the contact form's follow-up action
// "Neuer Termin". Called by the program before the main window is built.
namespace velmora::desk {
class Tfrm_kdr1;
}

namespace velmora::contacts {

class TvmAppointmentManagement;

void registerAppointmentFormModule();

// The appointment records of the window (deleting and marking done).
TvmAppointmentManagement& appointmentManagementOf(desk::Tfrm_kdr1& window);

}  // namespace velmora::contacts
