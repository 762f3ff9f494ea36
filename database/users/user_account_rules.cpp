#include "database/users/user_account_rules.h"

#include "database/users/velm_user.h"

namespace velmora::database {

namespace {

bool isAdministrator(const QString& lev) { return TvelmUser::HasRight(QLatin1Char('A'), lev); }

}  // namespace

RemovalRefusal removalRefusal(int userId, const QString& lev, int loggedInUserId, int administrators) {
  if (userId == loggedInUserId) return RemovalRefusal::LoggedInUser;
  if (isAdministrator(lev) && administrators <= 1) return RemovalRefusal::LastAdministrator;
  return RemovalRefusal::None;
}

bool takesLastAdministratorFlag(const QString& storedLev, const QString& newLev, int administrators) {
  return isAdministrator(storedLev) && !isAdministrator(newLev) && administrators <= 1;
}

PasswordAction passwordAction(bool newUser, const QString& typedPassword, bool withoutPassword) {
  if (withoutPassword) return PasswordAction::SetNone;
  if (!typedPassword.isEmpty()) return PasswordAction::Set;
  return newUser ? PasswordAction::Refuse : PasswordAction::Keep;
}

}  // namespace velmora::database
