#include "database/users/user_handover.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace velmora::database {

namespace {

bool workerExists(db::Transaction& transaction, int userId) {
  db::Statement statement(transaction, QStringLiteral("select count(*) from WORKER where MITARBEITER_ID = :ID"));
  statement.setParam(QStringLiteral("ID"), userId);
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() && cursor.value(0).toInt() > 0;
}

void executeFor(db::Transaction& transaction, const QString& sql, int userId, int substituteId = -1) {
  db::Statement statement(transaction, sql);
  statement.setParam(QStringLiteral("OLD_USER"), userId);
  if (statement.hasParam(QStringLiteral("NEW_USER"))) statement.setParam(QStringLiteral("NEW_USER"), substituteId);
  statement.execute();
}

}  // namespace

void handOverAndDeleteUser(db::Connection& connection, const UserHandover& handover) {
  if (handover.substituteId == handover.userId) throw InvalidSubstitute("the substitute is the user who leaves");
  db::Transaction transaction(connection);
  db::TransactionGuard guard(transaction);
  if (!workerExists(transaction, handover.substituteId)) throw InvalidSubstitute("the substitute has no account");
  const int user = handover.userId;
  const int substitute = handover.substituteId;
  executeFor(transaction,
             QStringLiteral("update ADRESSE set SERVICENUMMER = :NEW_USER where SERVICENUMMER = :OLD_USER"), user,
             substitute);
  if (handover.appointments == AppointmentHandling::HandOver)
    executeFor(transaction, QStringLiteral("update TERMIN set INHABER = :NEW_USER where INHABER = :OLD_USER"), user,
               substitute);
  else
    executeFor(transaction, QStringLiteral("delete from TERMIN where INHABER = :OLD_USER"), user);
  executeFor(transaction, QStringLiteral("delete from STRINGS where OBJECT in (3, 4) and ID = :OLD_USER"), user);
  executeFor(transaction, QStringLiteral("delete from WORKER where MITARBEITER_ID = :OLD_USER"), user);
  guard.commit();
}

}  // namespace velmora::database
