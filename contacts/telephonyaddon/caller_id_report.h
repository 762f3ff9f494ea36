#pragma once

#include "contacts/telephonyaddon/tapi_addon.h"
#include "platform/telephony/line_device.h"

#include <QString>

#include <optional>

// What a caller-id of the line tells the program: the text and its kind.
// The line reports number and name together with their flags combined.
// - A number with the number flag (with or without the name flag), or a
//   number that comes without any flag: the number (ciNumber).
// - Otherwise the name flag (the number flag may stand beside it without a
//   number): the name (ciName).
// - Only the withheld flag: "Unterdrückt (CLIP)." (ciWithheld).
// - Only one of out of area, partial, unknown, unavailable: the number as
//   far as it came (ciLimited).
// - Anything else tells nothing.
namespace velmora::contacts {

struct CallerIdReport {
  QString text;
  TCallIdTyp kind = ciLimited;
  bool operator==(const CallerIdReport&) const = default;
};

std::optional<CallerIdReport> callerIdReport(const telephony::CallerId& callerId);

}  // namespace velmora::contacts
