/*
 * Fills or empties the dialog's three telephony hooks according to whether an add-on is registered
 * at that moment. Registration adds a listener and also applies the state once, so the hooks are
 * right from the start and after each change the listener reports. The hook functions hold no
 * add-on pointer: they ask telephonyAddon() again at each call and give up quietly when it answers
 * null.
 */
#include "desk/optionscommands/telephony_options_hooks.h"

#include "core/options/velm_options.h"
#include "core/optionsdialog/options_dialog_hooks.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/mainwindow/telephony_events.h"
#include "desk/telephony/telephony_addon.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QLabel>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

// The device set-up, then the line opened afresh through the main window
// (InitTelephony with Force); the error picture follows the result.
bool setupTelephony(QWidget* owner) {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return false;
  addon->ShowConfigAssistant(owner);
  Tfrm_kdr1* window = MainWindow();
  // Without a main window there is no InitTelephony to go through, so the line is opened on the
  // add-on itself; a line that is already open counts as success and is not opened again.
  if (window == nullptr) return addon->LineOpen() || addon->OpenLine();
  const bool open = window->InitTelephony(true);
  window->telephonyEvents().cti_tapierror->setVisible(!open);
  return open;
}

QString currentPhone() {
  database::TDATA* data = database::DATA();
  // No data module, a closed dataset and an empty one all end as an empty number, which
  // showDialingProperties then shows as the "none" text.
  if (data == nullptr || !data->ADRESSE->Active() || data->ADRESSE->IsEmpty()) return QString();
  return data->ADRESSE->fieldByName(QStringLiteral("TELEFON")).value().toString();
}

bool canonicalDialling() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  return session != nullptr && session->ownerSubSystem().InternalOptions().UseTransDail;
}

// The dialling parameters of the current address's number: the number, its
// canonical form and what a call from here dials (as TTapiServices::Dial
// converts it).
void showDialingProperties(QWidget*) {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return;
  const QString number = currentPhone();
  const QString canonical = number.isEmpty() ? QString() : addon->CanonicalNumber(number);
  QString dialled = number;
  // With the option off the number is dialled as stored. With it on, the canonical form is
  // translated, or the raw number when the add-on has no canonical form for it.
  if (!number.isEmpty() && canonicalDialling())
    dialled = addon->TranslateNumber(canonical.isEmpty() ? number : canonical);
  const QString none = text("<keine>");
  // All three values go into one arg call, so a "%2" inside a phone number is not taken for a
  // placeholder.
  ui::messageBox(ui::MessageKind::Information, text("Wahlparameter"),
                 text("Telefonnummer: %1\nKanonische Form: %2\nGewählt wird: %3")
                     .arg(number.isEmpty() ? none : number, canonical.isEmpty() ? none : canonical,
                          dialled.isEmpty() ? none : dialled),
                 ui::Button::Ok);
}

}  // namespace

void applyTelephonyOptionsHooks() {
  auto& hooks = core::optionsdialog::optionsDialogHooks();
  if (telephonyAddon() == nullptr) {
    // An empty function tests as false, which is how a reader of the hooks sees that the feature
    // is missing.
    hooks.tapiLineName = {};
    hooks.setupTelephony = {};
    hooks.dialingProperties = {};
    return;
  }
  hooks.tapiLineName = [] {
    TelephonyAddon* addon = telephonyAddon();
    return addon != nullptr ? addon->ConfiguredLineName() : QString();
  };
  hooks.setupTelephony = setupTelephony;
  hooks.dialingProperties = showDialingProperties;
}

void registerTelephonyOptionsHooks() {
  // The static makes the listener register once however often this function runs, while the call
  // below applies the hooks each time. That matters when the hooks were cleared in between.
  static const int listener = addTelephonyAddonListener(applyTelephonyOptionsHooks);
  (void)listener;
  applyTelephonyOptionsHooks();
}

}  // namespace velmora::desk
