#pragma once

#include "platform/telephony/baresip_setup.h"
#include "platform/telephony/line_device.h"

#include <QString>

#include <memory>

class QObject;

// Which line device stands behind the telephony and the SIP account it
// uses. Kept per user under "\Software\korrand\Services\Tapi\Velmora3\Line"
// (text values "Backend", "User", "Domain", "Password", "Register",
// "Program", "ListenAddress", "SipPort", "ControlPort", "DialDomain"); the
// password is stored protected (core/options/protected_text.h), never in
// the clear.
namespace velmora::contacts {

enum class LineBackend {
  Sip,        // "sip": a SIP user agent (baresip) over its control port
  Simulated,  // "simulated": a line without hardware
};

struct LineSettings {
  LineBackend backend = LineBackend::Sip;
  telephony::SipAccount account;      // password in the clear in memory only
  telephony::BaresipOptions options;  // program, addresses and ports
};

// The stored settings (defaults for what is missing or unreadable); a
// password that cannot be opened reads as empty. Raises
// registry::RegistryError when the user's settings cannot be read.
LineSettings loadLineSettings();
// Stores them, the password protected. Raises registry::RegistryError or
// std::runtime_error (no key for the protection) on failure.
void saveLineSettings(const LineSettings& settings);

// A new line device of the backend, owned by parent.
telephony::LineDevice* createLineDevice(const LineSettings& settings, QObject* parent);

}  // namespace velmora::contacts
