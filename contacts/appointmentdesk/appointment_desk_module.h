#pragma once

// Gives each main window its one appointment manager: the appointment page,
// the overdue check, the reminders of the session's event "EV_NEWENG" and
// the refresh after the appointment form closed all run over it. Called by
// the program before the main window is built.
namespace velmora::desk {
class Tfrm_kdr1;
}

namespace velmora::contacts {

class TEngagingManaging;

void registerAppointmentDeskModule();

// Puts the appointment manager beside the window (what the module does for
// each window the program builds); the window's manager afterwards.
TEngagingManaging& attachAppointmentDesk(desk::Tfrm_kdr1& window);

}  // namespace velmora::contacts
