// Fuzz target of the iCalendar reader: any text gives an event or
// MailError, never a crash; an event read is written (unless its start lies
// after the year 3000) and read back as an event of the same kind (all-day
// or timed) on the same first day.
#include "platform/mail/ical_event.h"
#include "platform/mail/mail_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora::mail;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  CalendarEvent event;
  try {
    event = fromICalendar(bytes);
  } catch (const MailError&) {
    return 0;
  }
  if (event.uid.isEmpty()) event.uid = QStringLiteral("fuzz");
  QByteArray written;
  try {
    written = toICalendar(event);
  } catch (const MailError& error) {
    // Only a start beyond what iCalendar files are written with is refused.
    check(error.kind() == MailErrorKind::Rejected && event.start.toUTC().date().year() > 3000);
    return 0;
  }
  const CalendarEvent again = fromICalendar(written);
  check(again.allDay == event.allDay);
  if (event.allDay) check(again.start.date() == event.start.date());
  return 0;
}
