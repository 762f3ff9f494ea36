/*
 * Connects the contact-person features to the running main window: it registers the editor form,
 * hands the side page its operations for priority and new address, and gives the address card its
 * follow-up for a first contact person. The window and its card must exist by then, since the card
 * is looked up among the window's children.
 */
#include "desk/contactpersons/contact_persons_module.h"

#include "core/log/velmconsole.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/running_subsystem.h"
#include "desk/addresscard/address_card.h"
#include "desk/contactpersons/contact_person_commands.h"
#include "desk/contactpersons/contact_person_editor_form.h"
#include "desk/contactpersons/contact_person_priority.h"
#include "desk/contactpersons/new_address_from_contact_person.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/sidepages/contact_person_editor.h"

#include <QPointer>

#include <utility>

namespace velmora::desk {

void attachContactPersons(Tfrm_kdr1& window) {
  core::TvelmSubSystem* subSystem = database::runningSubSystem();
  // The form needs the subsystem's options, so nothing at all is registered without it.
  if (subSystem == nullptr) {
    core::ConsoleLog(QStringLiteral("Ansprechpartner: ohne Subsystem kein Formular."), 1);
    return;
  }
  // The callbacks may be called after the window is gone; the guarded pointer is then null, giving
  // a form without parent or no action.
  QPointer<Tfrm_kdr1> shown(&window);
  registerContactPersonForm([shown]() -> QWidget* { return shown.data(); }, subSystem->InternalOptions());
  ContactPersonOperations operations;
  operations.setPriority = [](QChar priority) { SetContactPersonPriority(priority); };
  operations.newAddressFromPerson = [shown] {
    if (shown) NewAddressFromContactPerson(*shown);
  };
  setContactPersonOperations(std::move(operations));
  // After a new company is saved the card offers to enter its first
  // contact person (option AskIfAPNew).
  if (auto* card = window.findChild<TAddressCard*>()) {
    card->newContactPerson = [] {
      // The data module is fetched at the call, not kept from here.
      if (database::TDATA* data = database::DATA()) NewContactPersonCommand(*data);
    };
  }
}

bool NewAddressFromContactPerson(Tfrm_kdr1& window) {
  database::TDATA* data = database::DATA();
  auto* card = window.findChild<TAddressCard*>();
  if (data == nullptr || card == nullptr) return false;
  return NewAddressFromContactPerson(*data, window, *card);
}

}  // namespace velmora::desk
