#pragma once

#include "contacts/listmanager/address_list_menus.h"

#include <QList>

// Brings the list manager and the address-list menus into the program: the
// runner of the list manager for TAdressliste, the main window's
// "Adressliste(n)", "Zuletzt bearbeitete Adressliste öffnen", and the menus
// "Adresslisten" (in "Bearbeiten" and under the quick-bar button) filled
// from the stored lists whenever they open. Called by the program before
// the main window is built.
namespace velmora::contacts {

void registerListManagerModule();

// The stored lists in the order of the address-list menus (by name, then
// by creation); none without a session.
QList<StoredListEntry> StoredAddressLists();

}  // namespace velmora::contacts
