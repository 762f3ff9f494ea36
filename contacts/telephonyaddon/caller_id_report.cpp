/*
 * Reduces a caller-id's flags to one text and its kind: a number that came wins over a name, and
 * the withheld and limited flags count only when they stand alone.
 */
#include "contacts/telephonyaddon/caller_id_report.h"

namespace velmora::contacts {

std::optional<CallerIdReport> callerIdReport(const telephony::CallerId& callerId) {
  using namespace telephony;
  const int flags = callerId.flags;
  const bool numberFlagged = (flags & CallerIdAddress) != 0 || flags == CallerIdNone;
  // With an empty number the check goes on, so both flags together still give the name.
  if (numberFlagged && !callerId.number.isEmpty()) return CallerIdReport{callerId.number, ciNumber};
  if ((flags & CallerIdName) != 0 && (flags & ~(CallerIdName | CallerIdAddress)) == 0)
    return CallerIdReport{callerId.name, ciName};
  switch (flags) {
    case CallerIdBlocked: return CallerIdReport{QStringLiteral("Unterdrückt (CLIP)."), ciWithheld};
    case CallerIdOutOfArea:
    case CallerIdPartial:
    case CallerIdUnknown:
    case CallerIdUnavailable: return CallerIdReport{callerId.number, ciLimited};
    default: return std::nullopt;
  }
}

}  // namespace velmora::contacts
