#pragma once

#include <QString>

// The rules that guard the tenant's user accounts, apart from any form:
// who may be removed, when the administrator flag may go, and what saving a
// user does with the password.
namespace velmora::database {

enum class RemovalRefusal {
  None,
  LoggedInUser,       // the user who is logged in
  LastAdministrator,  // the only user whose rights letters contain "A"
};

// `administrators`: the number of users whose LEV contains "A" now.
RemovalRefusal removalRefusal(int userId, const QString& lev, int loggedInUserId, int administrators);

// Saving `newLev` over `storedLev` would leave the tenant without an
// administrator. A new user (empty storedLev) never does.
bool takesLastAdministratorFlag(const QString& storedLev, const QString& newLev, int administrators);

enum class PasswordAction {
  Keep,     // an edited user with an empty password edit keeps the stored one
  Set,      // the typed password is stored (as its hash)
  SetNone,  // the administrator chose a login without password on purpose
  Refuse,   // a new user with an empty password and no such choice
};

PasswordAction passwordAction(bool newUser, const QString& typedPassword, bool withoutPassword);

}  // namespace velmora::database
