#pragma once

#include <QString>
#include <QStringList>

namespace velmora::db {
class Connection;
class Transaction;
}  // namespace velmora::db

// Writing user accounts (rows of WORKER). A password is stored only as its
// salted hash (password_hash.h) in CODE; the hash is never read out of this
// module. CODE NULL means "no password set": such a user cannot log in at
// all, not even with an empty password. A user without a password exists
// only when the administrator chose that on purpose (setNoPassword), which
// stores the hash of the empty password.
namespace velmora::database {

struct NewWorker {
  QString Vorname;  // last name
  QString Name;     // first name
  QString Telefon;
  QString Telefax;                         // the e-mail address
  const QStringList* Anschrift = nullptr;  // written only when given
  QString Password;                        // empty: no password set yet (CODE NULL)
  QString Lev;                             // rights letters
};

// Appends the row with USERGROUP 0 in the transaction and returns its new
// MITARBEITER_ID (from the generator WOKER_GEN). Errors propagate.
int insertWorker(db::Transaction& transaction, const NewWorker& worker);

// Stores the hash of a new password. An empty password raises
// std::invalid_argument: "no password" is its own, explicit action.
void setWorkerPassword(db::Transaction& transaction, int userId, const QString& password);
// The administrator's deliberate choice: this user logs in with an empty
// password.
void setWorkerNoPassword(db::Transaction& transaction, int userId);

void renameWorker(db::Transaction& transaction, int userId, const QString& name, const QString& vorname);

// Deletes the user's row together with the user's rights rows in the
// Strings table (OBJECT 3 and 4), in one transaction of its own: another
// connection sees all of it or nothing.
void deleteWorker(db::Connection& connection, int userId);

// The number of users whose rights letters contain "A".
int countAdministrators(db::Transaction& transaction);

}  // namespace velmora::database
