#include "database/tenantcreate/first_administrator.h"

#include "database/users/password_hash.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace velmora::database {

namespace {

db::Value textOrNull(const QString& text) { return text.trimmed().isEmpty() ? db::Value() : db::Value(text.trimmed()); }

}  // namespace

QString firstAdministratorProblem(const TFirstAdministrator& administrator) {
  if (administrator.Name.trimmed().isEmpty() && administrator.Vorname.trimmed().isEmpty())
    return QStringLiteral("Bitte geben Sie den Namen des Administrators ein.");
  if (administrator.Password.isEmpty())
    return QStringLiteral("Bitte geben Sie ein Kennwort für den Administrator ein.");
  return {};
}

int insertFirstAdministrator(db::Connection& connection, const TFirstAdministrator& administrator) {
  const QByteArray hash = hashPassword(administrator.Password);
  db::Transaction transaction(connection);
  db::TransactionGuard guard(transaction);
  db::Statement insert(transaction, QStringLiteral("INSERT INTO WORKER (NAME, VORNAME, CODE, LEV, USERGROUP) "
                                                   "VALUES (:NAME, :VORNAME, :CODE, 'RWDA', 0) "
                                                   "RETURNING MITARBEITER_ID"));
  insert.setParam(QStringLiteral("NAME"), textOrNull(administrator.Name));
  insert.setParam(QStringLiteral("VORNAME"), textOrNull(administrator.Vorname));
  insert.setParam(QStringLiteral("CODE"), QString::fromLatin1(hash));
  insert.execute();
  const int id = insert.output(QStringLiteral("MITARBEITER_ID")).toInt();
  guard.commit();
  return id;
}

}  // namespace velmora::database
