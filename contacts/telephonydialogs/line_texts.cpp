/*
 * Turns the capabilities of a line, the kind of its phone and a caller id into German texts that
 * pass through ui::translate. The functions keep no state; each result depends on the arguments
 * and the translation alone. Where several capabilities are set, the order of the tests decides
 * which text is given.
 */
#include "contacts/telephonydialogs/line_texts.h"

#include "platform/ui/translate.h"

namespace velmora::contacts {

using telephony::CallerIdFlag;
using telephony::PhoneKind;

// Compares with a default-constructed value, so a capability added to the struct is taken into
// account without a change here.
bool lineNegotiated(const telephony::LineCapabilities& caps) { return caps != telephony::LineCapabilities{}; }

QString lineKindText(const telephony::LineCapabilities& caps) {
  // Has to come before makeCall: a line that both answers and places calls is fully suitable and
  // would otherwise be reported as restricted.
  if (caps.answerCall) return ui::translate("Geeignet.");
  if (caps.makeCall) return ui::translate("Eingeschränkt geeignet.");
  return ui::translate("Nicht erkannt.");
}

QString phoneKindText(PhoneKind kind) {
  switch (kind) {
    case PhoneKind::Handset: return ui::translate("Telefon (Handset)");
    case PhoneKind::Speaker: return ui::translate("Telefonlautsprecher (Speaker)");
    case PhoneKind::Headset: return ui::translate("Headset");
    // None is listed instead of a default label, so compilers can warn when a new kind is not
    // handled.
    case PhoneKind::None: break;
  }
  return {};
}

// A line "Leitung 1" with a headset gives "Leitung 1, Headset". The kind is translated, so the
// entry depends on the language.
QString phoneEntryText(const QString& lineName, const telephony::LineCapabilities& caps) {
  return lineName + QStringLiteral(", ") + phoneKindText(caps.phoneKind);
}

int phoneKindIndex(PhoneKind kind) {
  switch (kind) {
    case PhoneKind::Speaker: return 1;
    case PhoneKind::Headset: return 2;
    case PhoneKind::Handset:
    case PhoneKind::None: break;
  }
  return 0;
}

// The case with both levels is tested first, otherwise a phone with microphone and loudspeaker
// would be reported as having a microphone only.
QString phoneStateText(const telephony::LineCapabilities& caps) {
  // The volume drives the loudspeaker, the gain the microphone.
  if (caps.phoneVolume && caps.phoneGain) return ui::translate("Mikrofon und Lautsprecher Unterstützung.");
  if (caps.phoneGain) return ui::translate("Nur Mikrofon Unterstützung.");
  if (caps.phoneVolume) return ui::translate("Nur Lautsprecher Unterstützung.");
  return ui::translate("Mikrofon und/oder Lautsprecher nicht erkannt.");
}

QString callerIdText(const telephony::CallerId& callerId) {
  // The flags are compared as a whole and not bit by bit, so a name flag set together with an
  // address flag matches no case.
  switch (callerId.flags) {
    case telephony::CallerIdBlocked: return ui::translate("CallerID wird von Anrufer unterdrückt (CLIP)");
    case telephony::CallerIdOutOfArea: return ui::translate("Die CallerID ist im Netzwerk unterweges; Nicht erkannt.");
    case telephony::CallerIdName:
      return ui::translate("Erkannte CallerID : ") + callerId.name + ui::translate(" (switch name table)");
    case telephony::CallerIdAddress: return ui::translate("Erkannte CallerID : ") + callerId.number;
    case telephony::CallerIdPartial: return ui::translate("Die CallerID ist für diesen Anschluss nicht erlaubt.");
    case telephony::CallerIdUnknown: return ui::translate("Die CallerID ist zur Zeit unbekannt.");
    case telephony::CallerIdUnavailable: return ui::translate("Die CallerID ist zur Zeit nicht verfügbar.");
    default: break;
  }
  return {};
}

// Gives six results in a fixed order, whether supported or not, so a position in the list stands
// for the same feature for every line.
QList<CompatibilityResult> compatibilityResults(const telephony::LineCapabilities& caps, bool answerOpened) {
  QList<CompatibilityResult> results;
  auto add = [&results](bool supported, const char* yes, const char* no) {
    results.append({ui::translate(supported ? yes : no), supported});
  };
  add(caps.makeCall, "Ausgehende Rufe werden unterstützt.", "Ausgehende Rufe werden nicht unterstützt.");
  // With makeCall set and answerCall not, answerOpened decides: true reports answering as
  // supported. Without makeCall, answerOpened has no effect.
  const bool answers = caps.answerCall || (caps.makeCall && answerOpened);
  add(answers, "Rufeannahme wird unterstützt.", "Rufeannahme wird nicht unterstützt.");
  add(caps.callerId, "Erkennung der Anrufer (CID, CallerID) wird unterstützt.",
      "Erkennung der Anrufer (CID, CallerID) wird nicht unterstützt.");
  // No line device of this system reports silence monitoring.
  add(false, "Silent Modus wird unterstützt.", "Silent Modus wird nicht unterstützt.");
  add(caps.holdCall, "Leitungsmerkmal \"HOLD\" wird unterstützt.", "Leitungsmerkmal \"HOLD\" wird nicht unterstützt.");
  add(caps.phone, "Evtl. Telefon, Lautsprecher oder Headset erkannt.",
      "Telefon, Lautsprecher oder Headset nicht angeschlossen.");
  return results;
}

}  // namespace velmora::contacts
