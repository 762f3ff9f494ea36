#pragma once

#include "core/branding/system_types.h"
#include "database/users/sender_info.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::db {
class Connection;
class Transaction;
}  // namespace velmora::db

// The logged-in user of the desktop program. The session module owns one
// instance for the whole run and binds it to its connection and work
// transaction. It checks a typed name and password against WORKER, holds
// the current user's id, display name and rights letters, remembers the
// current user in the registry and writes user accounts.
//
// Passwords: WORKER.CODE holds a salted hash (worker_accounts.h); a typed
// password is checked against it and the hash never leaves this module.
namespace velmora::database {

class TvmUserRights;

class TvelmUser : public QObject {
  Q_OBJECT
  Q_PROPERTY(int User READ User)
  Q_PROPERTY(QString UserName READ UserName)
  Q_PROPERTY(QString UserRights READ UserRights)

 public:
  explicit TvelmUser(QObject* owner = nullptr);
  ~TvelmUser() override;

  // The session's connection and its auto-commit work transaction; nullptr
  // while the session module does not exist.
  void setSession(db::Connection* connection, db::Transaction* transaction);
  // The central data module's rights component, reloaded by ApplyCurrentUser.
  void setUserRightsComponent(TvmUserRights* rights) { userRights_ = rights; }

  int User() const { return user_; }                     // -1 until a login succeeded
  const QString& UserName() const { return userName_; }  // NAME + " " + VORNAME; "NIL" until then
  const QString& UserRights() const { return userRights(); }

  // Looks the name up and checks the typed password against the stored
  // hash: Logged is true exactly when one row matched and the password
  // verifies. A row without a password (CODE NULL) accepts none. Raises
  // "Kein Login möglich. Systemmodul ist nicht initiert." without a session;
  // any error of the lookup gives nullptr. The caller owns the record.
  std::unique_ptr<core::TLoginInfo> CheckLogin(const QString& LoginName, const QString& Password) const;

  // Rights letters in LEV, always in the order "R", "W", "D", "A".
  static QString RightsToString(bool R, bool W, bool D, bool A);
  static void StringToRights(const QString& Text, bool& R, bool& W, bool& D, bool& A);
  static bool HasRight(QChar Letter, const QString& Rights);
  bool HasCurrentRight(QChar Letter) const { return HasRight(Letter, rights_); }

  // The number of users whose LEV contains "A".
  int CountAdmins() const;

  // Makes the login the current user and remembers it in the registry.
  void SetCurrentUser(const core::TLoginInfo& Login);
  // Writes CurrentUser and CurrentUserId; registry errors propagate.
  void SaveCurrentUser(const QString& Name, int UserId);
  // Spreads the current user over the desktop after the main window loaded
  // its start data: the rights component gets the user and the
  // administrator flag and reloads; then CurrentUserApplied.
  void ApplyCurrentUser();
  // The greeting through the assistant character.
  void ShowGreeting() const;

  // Appends a user (USERGROUP 0) and returns the new MITARBEITER_ID. An
  // empty Password leaves the user without one (no login possible until a
  // password is set or SetNoPassword chosen). Errors propagate.
  int AddUser(const QString& Vorname, const QString& Name, const QString& Telefon, const QString& Telefax,
              const QStringList* Anschrift, const QString& Password, const QString& Lev);
  // A new password; an empty one raises std::invalid_argument.
  void SetPassword(int UserId, const QString& Password);
  // The administrator's explicit choice of a login with an empty password.
  void SetNoPassword(int UserId);
  void RenameUser(int UserId, const QString& Name, const QString& Vorname);
  // Deletes the user and the user's rights rows, in one transaction.
  void DeleteUser(int UserId);

  // The sender values of the registry; registry errors propagate.
  void GetSenderInfo(UserInfo& Info) const { Info = readSenderInfo(); }

 Q_SIGNALS:
  // After SetCurrentUser (the appointment manager follows the user).
  void CurrentUserSet(int userId);
  // After ApplyCurrentUser (desktop layouts and the main window follow).
  void CurrentUserApplied(int userId);

 private:
  const QString& userRights() const { return rights_; }
  db::Transaction& sessionTransaction() const;

  int user_ = -1;
  QString userName_ = QStringLiteral("NIL");
  QString rights_;
  db::Connection* connection_ = nullptr;
  db::Transaction* transaction_ = nullptr;
  TvmUserRights* userRights_ = nullptr;
};

}  // namespace velmora::database
