#pragma once

#include <functional>

// How the telephony service asks the main window whether its telephony is
// ready (Tfrm_kdr1::InitTelephony without Force). The window sets the check
// while it exists; the service lies below the window and reaches it only
// through this check.
namespace velmora::desk {

// An empty check removes it.
void setTelephonyReadyCheck(std::function<bool()> check);
// The check's answer; false while no window set one.
bool telephonyWindowReady();

}  // namespace velmora::desk
