// The outgoing call of the telephony service: the call's persons and the
// dialling through the registered add-on.
#include "core/agent/merlin.h"
#include "core/log/velmconsole.h"
#include "desk/telephony/call_persons.h"
#include "desk/telephony/tapi_services.h"
#include "desk/telephony/telephony_addon.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <exception>

namespace velmora::desk {

// Clears both flags before anything can fail, so that an early return doesn't leave the previous
// call's persons marked as in use.
void TTapiServices::PrepareCallForAddress(int AdressId) {
  TvelmoraCallInfo& call = CallInfo();
  call.UseFirstPerson = false;
  call.UseNextPerson = false;
  db::Transaction* transaction = context_.transaction ? context_.transaction() : nullptr;
  if (!transaction) return;
  // False for a missing address, a failed read and anything but a company; in each case the call
  // goes on without a contact person.
  if (!fillFirstPerson(*transaction, AdressId, call)) return;
  const int apId = context_.priorityContactPerson ? context_.priorityContactPerson(AdressId) : -1;
  try {
    fillNextPerson(*transaction, apId, call);
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("CTI: was not able to fill up person two."), 1);
    // fillNextPerson sets the flag before it reads the columns, so an error in between would leave
    // a half-filled person marked as valid.
    call.UseNextPerson = false;
  }
}

// Makes its checks before changing the call record, so a refused call leaves the record as it was.
// After that it clears the lookup's leftovers, fills the persons and hands the number to the
// add-on.
void TTapiServices::Dial(const QString& Number) {
  if (Number.isEmpty()) return;
  TelephonyAddon* addon = telephonyAddon();
  const bool ready = addon != nullptr && context_.telephonyReady && context_.telephonyReady();
  if (!ready) {
    ui::showMessage(
        ui::translate("Bitte verwenden Sie den Einrichtungs-Assistenten (Menüfolge Extras/Einstellungen/CTI), um "
                      "Ihre Telefonhardware  und die CTI Funktionen nutzen zu können."));
    return;
  }
  TvelmoraCallInfo& call = addon->CallInfo();
  // Has to come before CallTyp is overwritten below, which would hide the scheduled redial.
  if (call.CallTyp == TCallTyp::ctAutoDial) {
    core::Merlin_Alternate({QStringLiteral("Think")},
                           ui::translate("Die automatische Wiederwahl ist noch aktiv. Beenden Sie diese zuerst, bevor "
                                         "Sie einen neuen Anruf tätigen."));
    return;
  }
  // What a caller lookup left in the record belongs to an earlier call.
  call.Persons.clear();
  call.UsePersons = false;
  call.Status.clear();
  call.CallerId.clear();
  // Writes into the same record as call, because CallInfo() prefers the registered add-on's.
  // Without a current address -1 is looked up.
  PrepareCallForAddress(context_.currentAdressId ? context_.currentAdressId() : -1);
  call.CallTyp = TCallTyp::ctMakeCall;
  // A missing hook counts as the option being off, and the number is dialled as given.
  if (!context_.canonicalDialling || !context_.canonicalDialling()) {
    addon->MakeCall(Number);
    return;
  }
  QString number = addon->CanonicalNumber(Number);
  if (number.isEmpty()) {
    // The number as given replaces the missing canonical form, but still goes through
    // TranslateNumber below.
    number = Number;
    ui::showMessage(
        ui::translate("Die gewählte Nummer kann nicht in das kanonische formatiert werden. Der Wahlvorgang wird ohne "
                      "Konvertierung fortgeführt."));
  }
  addon->MakeCall(addon->TranslateNumber(number));
}

}  // namespace velmora::desk
