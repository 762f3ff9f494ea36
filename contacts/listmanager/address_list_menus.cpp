/*
 * Rebuilds an address-list menu from the stored lists, putting each into the menu or its planning
 * submenu by name; a chosen entry calls back with the list's id.
 */
#include "contacts/listmanager/address_list_menus.h"

#include "platform/ui/translate.h"

#include <QAction>
#include <QMenu>

namespace velmora::contacts {

bool isSalesPlanningList(const QString& AktionName) {
  const qsizetype star = AktionName.indexOf(u'*');
  // An empty name gives -1 on both sides, hence the first test; "A*B*" gives 1 against 3 and is no
  // planning list.
  return star >= 0 && star == AktionName.size() - 1;
}

void FillAddressListMenu(QMenu& menu, const QList<StoredListEntry>& lists, const AddressListMenuActions& actions) {
  menu.clear();
  if (lists.isEmpty()) {
    QAction* create = menu.addAction(ui::translate("Neue Adressliste erstellen..."));
    create->setObjectName(QStringLiteral("NeueAdresslisteerstellen"));
    QObject::connect(create, &QAction::triggered, &menu, [actions] {
      if (actions.createList) actions.createList();
    });
    return;
  }
  QMenu* planning = menu.addMenu(ui::translate("Verkaufsplanung"));
  planning->setObjectName(QStringLiteral("Verkaufsplanung"));
  for (const StoredListEntry& list : lists) {
    QMenu& target = isSalesPlanningList(list.AktionName) ? *planning : menu;
    QAction* entry = target.addAction(list.AktionName);
    entry->setProperty("tag", list.AktionId);
    // Copied for the slot, which runs after the loop's list reference is gone.
    const int id = list.AktionId;
    QObject::connect(entry, &QAction::triggered, &menu, [actions, id] {
      if (actions.openList) actions.openList(id);
    });
  }
  if (planning->isEmpty()) {
    menu.removeAction(planning->menuAction());
    delete planning;
  }
}

}  // namespace velmora::contacts
