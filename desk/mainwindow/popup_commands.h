#pragma once

class QMenu;

// Commands of the main window that only open a menu (the quick-bar buttons
// "Geschäfte", "Merkmal", "Nachricht", "Adresslisten" and the submenus filled
// by the template, data-field and address-list builders). Such a command
// works only while its menu offers something to choose.
namespace velmora::desk {

// True when the menu holds an entry a user can choose: visible, enabled,
// not a separator, and for a submenu one that holds such an entry itself.
bool hasUsableEntry(const QMenu& menu);

}  // namespace velmora::desk
