#pragma once

#include <QList>
#include <QString>

#include <functional>

class QMenu;

// The main window's address-list menus ("Adresslisten" in "Bearbeiten" and
// the quick bar's popup): one entry per stored list, the lists of the sales
// planning in their own submenu, and "Neue Adressliste erstellen..." when
// there is no list at all.
namespace velmora::contacts {

struct StoredListEntry {
  int AktionId = -1;
  QString AktionName;
};

// A list of the sales planning: its name's first "*" is its last character.
bool isSalesPlanningList(const QString& AktionName);

struct AddressListMenuActions {
  std::function<void(int AktionId)> openList;
  std::function<void()> createList;  // opens the search dialog
};

// Clears the menu and fills it: without lists the one entry that opens the
// search dialog; else the submenu "Verkaufsplanung" (left out when it stays
// empty) followed by the other lists, each entry tagged with its id.
void FillAddressListMenu(QMenu& menu, const QList<StoredListEntry>& lists, const AddressListMenuActions& actions);

}  // namespace velmora::contacts
