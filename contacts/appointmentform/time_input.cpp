/*
 * Converts between typed text and a time by trying a short list of formats in the C locale, so the
 * result does not depend on the system's language.
 */
#include "contacts/appointmentform/time_input.h"

#include <QLocale>

namespace velmora::contacts {

TimeInput::TimeInput(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(11);
  connect(this, &QLineEdit::textEdited, this, &TimeInput::timeEdited);
}

void TimeInput::setTwelveHour(bool on) {
  // Read before the flag changes, since time() parses the text by the current form; 14:30 then
  // becomes 2:30 PM.
  const QTime shown = time();
  twelveHour_ = on;
  setPlaceholderText(on ? QStringLiteral("h:mm AM") : QStringLiteral("hh:mm"));
  setTime(shown);
}

QTime TimeInput::time() const {
  const QString typed = text().trimmed();
  if (typed.isEmpty()) return {};
  static const char* const twentyFour[] = {"H:mm", "H:mm:ss", "H"};
  static const char* const twelve[] = {"h:mm AP", "h:mmAP", "h:mm:ss AP", "h AP", "hAP"};
  const QLocale c = QLocale::c();
  if (twelveHour_) {
    // Upper case lets "2:30 pm" match. An entry without AM or PM, such as 14:30, matches no format
    // here and is invalid.
    for (const char* format : twelve)
      if (const QTime t = c.toTime(typed.toUpper(), QLatin1String(format)); t.isValid()) return t;
    return {};
  }
  for (const char* format : twentyFour)
    if (const QTime t = c.toTime(typed, QLatin1String(format)); t.isValid()) return t;
  return {};
}

void TimeInput::setTime(const QTime& time) {
  if (!time.isValid()) {
    clear();
    return;
  }
  setText(QLocale::c().toString(time, twelveHour_ ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm")));
}

}  // namespace velmora::contacts
