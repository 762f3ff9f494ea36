#include "database/users/velm_user.h"

#include "core/agent/merlin.h"
#include "core/log/velmconsole.h"
#include "database/rights/user_rights.h"
#include "database/users/greeting.h"
#include "database/users/password_hash.h"
#include "database/users/user_lookup.h"
#include "database/users/user_registry.h"
#include "database/users/worker_accounts.h"
#include "platform/registry/registry.h"

#include <QDate>

#include <exception>
#include <stdexcept>

namespace velmora::database {

namespace {

constexpr QChar kLetters[] = {u'R', u'W', u'D', u'A'};

}  // namespace

TvelmUser::TvelmUser(QObject* owner) : QObject(owner) {}

TvelmUser::~TvelmUser() = default;

void TvelmUser::setSession(db::Connection* connection, db::Transaction* transaction) {
  connection_ = connection;
  transaction_ = transaction;
}

db::Transaction& TvelmUser::sessionTransaction() const {
  if (!transaction_ || !connection_) throw std::runtime_error("Kein Login möglich. Systemmodul ist nicht initiert.");
  return *transaction_;
}

std::unique_ptr<core::TLoginInfo> TvelmUser::CheckLogin(const QString& LoginName, const QString& Password) const {
  db::Transaction& transaction = sessionTransaction();
  try {
    auto found = detail::findWorker(transaction, LoginName);
    if (!found) return nullptr;
    auto login = std::make_unique<core::TLoginInfo>(found->login);
    login->Logged = found->exact && !found->code.isEmpty() && verifyPassword(Password, found->code);
    return login;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvelmUser.CheckLogin"));
    return nullptr;
  }
}

QString TvelmUser::RightsToString(bool R, bool W, bool D, bool A) {
  const bool flags[] = {R, W, D, A};
  QString text;
  for (int i = 0; i < 4; ++i)
    if (flags[i]) text += kLetters[i];
  return text;
}

void TvelmUser::StringToRights(const QString& Text, bool& R, bool& W, bool& D, bool& A) {
  R = Text.contains(kLetters[0]);
  W = Text.contains(kLetters[1]);
  D = Text.contains(kLetters[2]);
  A = Text.contains(kLetters[3]);
}

bool TvelmUser::HasRight(QChar Letter, const QString& Rights) { return Rights.contains(Letter); }

int TvelmUser::CountAdmins() const { return countAdministrators(sessionTransaction()); }

void TvelmUser::SetCurrentUser(const core::TLoginInfo& Login) {
  user_ = Login.UserId;
  userName_ = Login.FirstName + u' ' + Login.Username;
  rights_ = Login.Level;
  Q_EMIT CurrentUserSet(user_);
  SaveCurrentUser(Login.Username, Login.UserId);
}

void TvelmUser::SaveCurrentUser(const QString& Name, int UserId) {
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  reg.OpenKey(kUserRegistryKey, true);
  reg.WriteString(QStringLiteral("CurrentUser"), Name);
  reg.WriteInteger(QStringLiteral("CurrentUserId"), UserId);
  reg.CloseKey();
}

void TvelmUser::ApplyCurrentUser() {
  if (userRights_) {
    userRights_->UserId = user_;
    userRights_->Admin = HasCurrentRight(u'A');
    userRights_->Refresh();
  }
  Q_EMIT CurrentUserApplied(user_);
}

void TvelmUser::ShowGreeting() const { core::Merlin_say_welcome(greetingText(userName_, QDate::currentDate())); }

int TvelmUser::AddUser(const QString& Vorname, const QString& Name, const QString& Telefon, const QString& Telefax,
                       const QStringList* Anschrift, const QString& Password, const QString& Lev) {
  return insertWorker(sessionTransaction(), {Vorname, Name, Telefon, Telefax, Anschrift, Password, Lev});
}

void TvelmUser::SetPassword(int UserId, const QString& Password) {
  setWorkerPassword(sessionTransaction(), UserId, Password);
}

void TvelmUser::SetNoPassword(int UserId) { setWorkerNoPassword(sessionTransaction(), UserId); }

void TvelmUser::RenameUser(int UserId, const QString& Name, const QString& Vorname) {
  renameWorker(sessionTransaction(), UserId, Name, Vorname);
}

void TvelmUser::DeleteUser(int UserId) {
  sessionTransaction();
  deleteWorker(*connection_, UserId);
}

}  // namespace velmora::database
