#pragma once

#include <QString>

class QWidget;

namespace velmora::database {
class TSYSTEMDATA;
}

// The rights editor in the running program: the users form opens it through
// EditUserRights (desk/users/user_rights_editor.h), where this module
// registers it.
namespace velmora::desk {

class Tqv_userrights;

// Readies the editor for the user over the session: the user, the Strings
// component on the session's work transaction, the labels "Rechte für " and
// "Gruppen für " + name, the tab "Datengruppen" enabled only when the
// tenant has data-field groups (their names then fill SHAllGroup), and the
// four lists loaded.
void prepareUserRightsEditor(Tqv_userrights& Form, database::TSYSTEMDATA& Session, int UserId, const QString& UserName);

// Shows the editor modally; true when it closed with OK.
bool ShowUserRightsEditor(database::TSYSTEMDATA& Session, int UserId, const QString& UserName,
                          QWidget* Parent = nullptr);

// Registers the editor as the program's rights editor.
void registerUserRightsModule();

}  // namespace velmora::desk
