// Who may be removed, when the administrator flag may go, and what saving a
// user does with the password, as tables of cases.

#include "database/users/user_account_rules.h"

#include <gtest/gtest.h>

namespace velmora::database {
namespace {

constexpr int kLoggedIn = 1;

TEST(UserAccountRules, Removal) {
  const struct {
    int user;
    const char* lev;
    int administrators;
    RemovalRefusal expected;
  } cases[] = {
      {kLoggedIn, "A", 2, RemovalRefusal::LoggedInUser},
      {kLoggedIn, "", 1, RemovalRefusal::LoggedInUser},
      {2, "A", 1, RemovalRefusal::LastAdministrator},
      {2, "RWDA", 1, RemovalRefusal::LastAdministrator},
      {2, "A", 2, RemovalRefusal::None},  // with two administrators one may go
      {2, "RWD", 1, RemovalRefusal::None},
      {2, "", 0, RemovalRefusal::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "user " << c.user << " lev " << c.lev << " admins " << c.administrators);
    EXPECT_EQ(removalRefusal(c.user, QString::fromLatin1(c.lev), kLoggedIn, c.administrators), c.expected);
  }
}

TEST(UserAccountRules, AdministratorFlag) {
  const struct {
    const char* stored;
    const char* saved;
    int administrators;
    bool refused;
  } cases[] = {
      {"A", "", 1, true},   {"RA", "R", 1, true}, {"A", "", 2, false},
      {"A", "A", 1, false}, {"", "", 1, false},   {"", "A", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.saved << " admins " << c.administrators);
    EXPECT_EQ(takesLastAdministratorFlag(QString::fromLatin1(c.stored), QString::fromLatin1(c.saved), c.administrators),
              c.refused);
  }
}

TEST(UserAccountRules, Password) {
  const struct {
    bool newUser;
    const char* typed;
    bool withoutPassword;
    PasswordAction expected;
  } cases[] = {
      {true, "", false, PasswordAction::Refuse},  {true, "geheim", false, PasswordAction::Set},
      {true, "", true, PasswordAction::SetNone},  {false, "", false, PasswordAction::Keep},
      {false, "neu", false, PasswordAction::Set}, {false, "", true, PasswordAction::SetNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "new " << c.newUser << " typed '" << c.typed << "' none " << c.withoutPassword);
    EXPECT_EQ(passwordAction(c.newUser, QString::fromLatin1(c.typed), c.withoutPassword), c.expected);
  }
}

}  // namespace
}  // namespace velmora::database
