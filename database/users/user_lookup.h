#pragma once

#include "core/branding/system_types.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace velmora::db {
class Transaction;
}

// Finding the WORKER row of a typed login name. NAME holds the first name and
// VORNAME the last name, so "Admin, Anna" and "Anna Admin" both find the row
// with NAME "Anna" and VORNAME "Admin". The comparisons are exact (case- and
// accent-sensitive); the values go to the statement as parameters.
namespace velmora::database {

// The condition on WORKER chosen from the shape of the name; nullopt means
// "IS NULL".
struct UserNameCondition {
  std::optional<QString> vorname;
  std::optional<QString> name;
  friend bool operator==(const UserNameCondition&, const UserNameCondition&) = default;
};

// Blanks at both ends are trimmed (blanks only), and so is each part:
//   "A,B": VORNAME = A and NAME = B; "A," VORNAME = A, NAME null;
//          ",B" VORNAME null, NAME = B.
//   "A"  (no comma, no blank): VORNAME = A, NAME null.
//   "A B" (cut at the first blank): NAME = A, VORNAME = B.
UserNameCondition userNameCondition(const QString& loginName);

// The lookup as the session's login asks for it: the found user's record
// (Username := VORNAME, FirstName := NAME, UserId, Level := LEV, UserGroup),
// or nothing when no row matches or the lookup fails. When several rows
// match, the record is the first row's and Pwd is "{notexact}"; otherwise Pwd
// stays empty: the stored password never leaves this module.
std::unique_ptr<core::TLoginInfo> FindUser(db::Transaction& transaction, const QString& LoginName);

namespace detail {

inline constexpr char kNotExact[] = "{notexact}";

struct FoundWorker {
  core::TLoginInfo login;  // Pwd empty or "{notexact}"
  QByteArray code;         // WORKER.CODE of the row; empty when NULL
  bool exact = true;       // exactly one row matched
};

// Raises what the database raises.
std::optional<FoundWorker> findWorker(db::Transaction& transaction, const QString& loginName);

}  // namespace detail

}  // namespace velmora::database
