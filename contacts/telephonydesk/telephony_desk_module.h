#pragma once

// Gives each main window its telephony add-on: a line device of the stored
// line settings, the add-on over it with the telephony windows, registered
// as the window's add-on and connected to the window's telephony handlers.
// Called by the program before the main window is built.
namespace velmora::desk {
class Tfrm_kdr1;
}

namespace velmora::contacts {

class TvelmTapiAddon;

void registerTelephonyDeskModule();

// Puts the add-on beside the window (what the module does for each window
// the program builds); the window's add-on afterwards.
TvelmTapiAddon& attachTelephonyDesk(desk::Tfrm_kdr1& window);

}  // namespace velmora::contacts
