#include "desk/telephony/telephony_addon.h"

namespace velmora::desk {

namespace {
TelephonyAddon* registeredAddon = nullptr;
}

TelephonyAddon* telephonyAddon() { return registeredAddon; }

void setTelephonyAddon(TelephonyAddon* addon) { registeredAddon = addon; }

}  // namespace velmora::desk
