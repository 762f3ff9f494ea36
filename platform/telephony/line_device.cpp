/*
 * Maps each call state to a fixed text that the add-on compares, so the spelling must stay exact.
 */
#include "platform/telephony/line_device.h"

namespace velmora::telephony {

QString lineStateText(CallState state) {
  switch (state) {
    case CallState::Idle: return QStringLiteral("IDLE");
    case CallState::Offering: return QStringLiteral("OFFERING");
    // One L here, unlike the enumerator.
    case CallState::Dialling: return QStringLiteral("DIALING");
    case CallState::Ringback: return QStringLiteral("RINGBACK");
    case CallState::Connected: return QStringLiteral("CONNECTED");
    case CallState::Busy: return QStringLiteral("BUSY");
    case CallState::Disconnected: return QStringLiteral("DISCONNECTED");
  }
  // Reached only by a value outside the enumerators.
  return {};
}

}  // namespace velmora::telephony
