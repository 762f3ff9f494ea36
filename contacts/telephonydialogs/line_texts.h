#pragma once

#include "platform/telephony/line_device.h"

#include <QList>
#include <QString>

// The texts the set-up wizard shows for what a line and its phone can do.
namespace velmora::contacts {

// A line whose capabilities are all false was not negotiated with the
// device and is not offered.
bool lineNegotiated(const telephony::LineCapabilities& caps);
// The line's fitness: "Geeignet." (answers: automated voice),
// "Eingeschränkt geeignet." (only places calls: interactive voice) or
// "Nicht erkannt.".
QString lineKindText(const telephony::LineCapabilities& caps);
// "Telefon (Handset)", "Telefonlautsprecher (Speaker)", "Headset" or empty.
QString phoneKindText(telephony::PhoneKind kind);
// The phone box entry: line name, ", " and the kind text.
QString phoneEntryText(const QString& lineName, const telephony::LineCapabilities& caps);
// 0 handset, 1 speaker, 2 headset (the handset when the kind is unknown).
int phoneKindIndex(telephony::PhoneKind kind);
// What the phone's levels tell of its microphone and loudspeaker.
QString phoneStateText(const telephony::LineCapabilities& caps);

// The status memo's text for a caller id, by its flags; empty for no flag
// or a combination of flags.
QString callerIdText(const telephony::CallerId& callerId);

// One line of the compatibility test's result list.
struct CompatibilityResult {
  QString text;
  bool supported = false;
  bool operator==(const CompatibilityResult&) const = default;
};

// The result lines for a line with these capabilities; answerOpened tells
// whether a line that only places calls could be opened as owner (it then
// answers too).
QList<CompatibilityResult> compatibilityResults(const telephony::LineCapabilities& caps, bool answerOpened);

}  // namespace velmora::contacts
