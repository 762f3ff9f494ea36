#include "database/users/worker_accounts.h"

#include "database/users/password_hash.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace velmora::database {

namespace {

// An empty text is stored as NULL, so that the login's "IS NULL" conditions find it.
db::Value textOrNull(const QString& text) { return text.isEmpty() ? db::Value() : db::Value(text); }

void writeCode(db::Transaction& transaction, int userId, const QByteArray& hash) {
  db::Statement statement(transaction, QStringLiteral("UPDATE WORKER SET CODE = :CODE WHERE MITARBEITER_ID = :ID"));
  statement.setParam(QStringLiteral("CODE"), QString::fromLatin1(hash));
  statement.setParam(QStringLiteral("ID"), userId);
  if (statement.execute() != 1) throw db::DatabaseError(QStringLiteral("Der Benutzer existiert nicht mehr."));
}

}  // namespace

int insertWorker(db::Transaction& transaction, const NewWorker& worker) {
  db::Statement statement(transaction,
                          QStringLiteral("INSERT INTO WORKER (VORNAME, NAME, TELEFON, TELEFAX, ANSCHRIFT, CODE, LEV, "
                                         "USERGROUP) VALUES (:VORNAME, :NAME, :TELEFON, :TELEFAX, :ANSCHRIFT, :CODE, "
                                         ":LEV, 0) RETURNING MITARBEITER_ID"));
  statement.setParam(QStringLiteral("VORNAME"), textOrNull(worker.Vorname));
  statement.setParam(QStringLiteral("NAME"), textOrNull(worker.Name));
  statement.setParam(QStringLiteral("TELEFON"), textOrNull(worker.Telefon));
  statement.setParam(QStringLiteral("TELEFAX"), textOrNull(worker.Telefax));
  statement.setParam(QStringLiteral("ANSCHRIFT"),
                     worker.Anschrift ? db::Value(worker.Anschrift->join(QStringLiteral("\r\n"))) : db::Value());
  statement.setParam(QStringLiteral("CODE"), worker.Password.isEmpty()
                                                 ? db::Value()
                                                 : db::Value(QString::fromLatin1(hashPassword(worker.Password))));
  statement.setParam(QStringLiteral("LEV"), textOrNull(worker.Lev));
  statement.execute();
  return statement.output(0).toInt();
}

void setWorkerPassword(db::Transaction& transaction, int userId, const QString& password) {
  if (password.isEmpty()) throw std::invalid_argument("Ein leeres Kennwort wird nur über \"Kein Kennwort\" vergeben.");
  writeCode(transaction, userId, hashPassword(password));
}

void setWorkerNoPassword(db::Transaction& transaction, int userId) {
  writeCode(transaction, userId, hashPassword(QString()));
}

void renameWorker(db::Transaction& transaction, int userId, const QString& name, const QString& vorname) {
  db::Statement statement(
      transaction, QStringLiteral("UPDATE WORKER SET NAME = :NAME, VORNAME = :VORNAME WHERE MITARBEITER_ID = :ID"));
  statement.setParam(QStringLiteral("NAME"), textOrNull(name));
  statement.setParam(QStringLiteral("VORNAME"), textOrNull(vorname));
  statement.setParam(QStringLiteral("ID"), userId);
  if (statement.execute() != 1) throw db::DatabaseError(QStringLiteral("Der Benutzer existiert nicht mehr."));
}

void deleteWorker(db::Connection& connection, int userId) {
  db::Transaction transaction(connection);
  db::TransactionGuard guard(transaction);
  db::Statement rights(transaction, QStringLiteral("DELETE FROM STRINGS WHERE OBJECT IN (3, 4) AND ID = :ID"));
  rights.setParam(QStringLiteral("ID"), userId);
  rights.execute();
  db::Statement worker(transaction, QStringLiteral("DELETE FROM WORKER WHERE MITARBEITER_ID = :ID"));
  worker.setParam(QStringLiteral("ID"), userId);
  worker.execute();
  guard.commit();
}

int countAdministrators(db::Transaction& transaction) {
  db::Statement statement(transaction, QStringLiteral("SELECT COUNT(*) FROM WORKER WHERE LEV LIKE '%A%'"));
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0).toInt() : 0;
}

}  // namespace velmora::database
