#pragma once

#include <QString>

#include <functional>

// The entry point of the rights editor for one user. The editor registers
// itself here; the users form opens it through EditUserRights and keeps its
// button "Berechtigungen bearbeiten" disabled while none is registered.
namespace velmora::desk {

// Opens the editor for the user; true when it closed with OK. Without a
// registered editor the result is false and nothing is shown.
bool EditUserRights(int UserId, const QString& UserName);

// Registers the editor (an empty function removes it).
void setUserRightsEditor(std::function<bool(int userId, const QString& userName)> editor);
bool hasUserRightsEditor();

}  // namespace velmora::desk
