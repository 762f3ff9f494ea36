/*
 * Runs the two menu commands for contact persons: each opens the editor on TDATA.AP and then reads
 * the address's list again, so that the list shows what was saved. Both do nothing while there is
 * no data module.
 */
#include "desk/contactpersons/contact_person_commands.h"

#include "database/datamodule/data_module.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/sidepages/contact_person_editor.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

namespace {

void reloadList(database::TDATA& data) { data.DoSQL_AP(data.CurrentAdressId(), QStringLiteral("PRIOR")); }

}  // namespace

void NewContactPersonCommand(database::TDATA& data) {
  EditContactPerson(false);
  reloadList(data);
}

void EditContactPersonCommand(database::TDATA& data) {
  if (!data.SQL_AP->Active()) reloadList(data);
  // An empty list leads to the question instead of the editor; on Yes the command for a new person
  // reloads the list itself.
  if (data.SQL_AP->IsEmpty()) {
    if (ui::confirm(ui::translate("Es ist noch kein Ansprechpartner angelegt. Möchten Sie jetzt einen "
                                  "Ansprechpartner anlegen?")))
      NewContactPersonCommand(data);
    return;
  }
  // The editor works on the current row of AP, not of SQL_AP, so AP must be set first.
  if (!data.AP_SetId(data.SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt())) return;
  EditContactPerson(true);
  reloadList(data);
}

void registerContactPersonCommands() {
  registerMainWindowCommand(QStringLiteral("NeuerAnsprechpartner1"), [](Tfrm_kdr1&) {
    if (database::TDATA* data = database::DATA()) NewContactPersonCommand(*data);
  });
  registerMainWindowCommand(QStringLiteral("Ansprechpartnerbearbeiten1"), [](Tfrm_kdr1&) {
    if (database::TDATA* data = database::DATA()) EditContactPersonCommand(*data);
  });
}

}  // namespace velmora::desk
