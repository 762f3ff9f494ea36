#pragma once

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// The users form in the running program: opened by the main window's
// "Benutzer" (Mitarbeiter1), modal, released when it closes.
namespace velmora::desk {

class Tfrm_kdr1;

// "Benutzer" over the session; when it closes the current user's rights
// are read again and the card's user list is reloaded, keeping the owner of
// the current address.
void ShowUsers(database::TSYSTEMDATA& session, database::TDATA& data, Tfrm_kdr1& window);

// Registers the main window's command; before the window is built.
void registerUsersModule();

}  // namespace velmora::desk
