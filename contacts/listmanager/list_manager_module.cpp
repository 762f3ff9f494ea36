/*
 * Connects the list manager and the stored lists to the main window through functions registered
 * once at the start. The menus take their entries from StoredAddressLists, and an entry's id goes
 * on to OpenAddressListById. The manager runs as a modal dialog that hands its choice back through
 * a reference parameter. The database session is looked up on each use, so the code here keeps no
 * session of its own.
 */
#include "contacts/listmanager/list_manager_module.h"

#include "contacts/addresslists/address_list_hooks.h"
#include "contacts/addresslists/adress_liste.h"
#include "contacts/listmanager/qv_kdrliste.h"
#include "contacts/searchdialog/frm_suchen.h"
#include "contacts/searchdialog/search_dialog_module.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "database/strings/master_data_objects.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"
#include "platform/ui/wait_cursor.h"

#include <QComboBox>
#include <QMenu>
#include <QPointer>

namespace velmora::contacts {

namespace {

int runListManager(int& chosenAktionId) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  // Returns 0, the value of QDialog::Rejected, and leaves chosenAktionId as the caller set it.
  if (session == nullptr) return 0;
  Tqv_kdrliste manager(*session);
  const int result = manager.exec();
  chosenAktionId = manager.chosenAktionId();
  return result;
}

void openSearchDialogForNewList() {
  if (Tfrm_suchen* dialog = programSearchDialog()) RunSearchDialog(*dialog, false);
}

// Fills the menu from the stored lists each time it opens, so that it
// always offers the lists as they are now.
void fillOnOpen(desk::Tfrm_kdr1& window, QMenu* menu) {
  if (menu == nullptr) return;
  // The menu pointer is captured by value, since the slot runs after this function has returned.
  const auto fill = [menu] {
    FillAddressListMenu(*menu, StoredAddressLists(),
                        {[](int id) { OpenAddressListById(id); }, openSearchDialogForNewList});
  };
  // Fills it once now, so there are entries before the first opening; aboutToShow then replaces
  // them.
  fill();
  // With the window as context object, the connection ends when the window is destroyed.
  QObject::connect(menu, &QMenu::aboutToShow, &window, [fill] {
    ui::WaitCursor wait;
    fill();
  });
}

void attachListMenus(desk::Tfrm_kdr1& window) {
  fillOnOpen(window, window.menu(QStringLiteral("Kundenlisten1")));
  fillOnOpen(window, window.menu(QStringLiteral("pop_kdrlists")));
}

void openLastList(desk::Tfrm_kdr1& window) {
  // A negative id stands for no list.
  if (window.lastAddressList < 0) return;
  OpenAddressListById(window.lastAddressList);
}

void manageLists(desk::Tfrm_kdr1& window) {
  // No phone campaign while the lists are managed: the campaign box goes to
  // its first entry ("keine Telefonaktion aktiv").
  if (auto* campaigns = window.findChild<QComboBox*>(QStringLiteral("kdr_telaktion")))
    if (campaigns->count() > 0) campaigns->setCurrentIndex(0);
  TAdressliste lists;
  lists.SelectAdressList();
}

}  // namespace

QList<StoredListEntry> StoredAddressLists() {
  QList<StoredListEntry> entries;
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  // Without a session or connection the result is empty, and the menu then shows just its new-list
  // entry.
  if (session == nullptr || !session->IBODatabase.connected()) return entries;
  try {
    database::TAktionTmpSQL lists(session->IBODatabase, session->ownerSubSystem().InternalOptions().StdLangCollate);
    const database::QueryRows& rows = lists.QueryDataSet();
    for (int row = 0; row < rows.rowCount(); ++row)
      entries.append({rows.value(row, QStringLiteral("AKTION_ID")).toInt(),
                      rows.value(row, QStringLiteral("AKTION_NAME")).toString()});
  } catch (const std::exception& e) {
    // Entries appended before the exception stay in the list that is returned.
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.RefreshMenus"));
  }
  return entries;
}

void registerListManagerModule() {
  setListManagerRunner(runListManager);
  desk::registerMainWindowAttachment(attachListMenus);
  desk::registerMainWindowCommand(QStringLiteral("Kundenliste1"), manageLists, desk::CommandEnabling::Always);
  desk::registerMainWindowCommand(QStringLiteral("ZuletztbearbeiteteAdresslisteffnen1"), openLastList,
                                  desk::CommandEnabling::Always);
}

}  // namespace velmora::contacts
