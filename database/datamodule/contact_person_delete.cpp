#include "database/datamodule/contact_person_delete.h"

#include "core/log/velmconsole.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace velmora::database {

namespace {

std::int64_t execute(db::Transaction& transaction, const QString& sql, int apId) {
  db::Statement statement(transaction, sql);
  statement.setParam(QStringLiteral("AP"), apId);
  return statement.execute();
}

bool personExists(db::Transaction& transaction, int apId) {
  db::Statement select(transaction, QStringLiteral("select AP_ID from AP where AP_ID = :AP"));
  select.setParam(QStringLiteral("AP"), apId);
  db::Cursor rows = select.openCursor();
  return rows.fetch();
}

}  // namespace

ContactPersonDeletion DeleteContactPerson(db::Connection& connection, int ApId) {
  try {
    db::Transaction transaction(connection);
    db::TransactionGuard guard(transaction);
    if (!personExists(transaction, ApId)) return ContactPersonDeletion::NotFound;
    execute(transaction, QStringLiteral("delete from TERMIN where AP = :AP"), ApId);
    execute(transaction, QStringLiteral("delete from OBJLINKZ where OBJZID in (3, 5) and LINK1_ID = :AP"), ApId);
    // A relationship is a pair of rows sharing CHAIN; the pair goes as a whole.
    execute(transaction,
            QStringLiteral("delete from RELATIONSHIP where ID3 = :AP or CHAIN in "
                           "(select r.CHAIN from RELATIONSHIP r where r.ID3 = :AP and r.CHAIN is not null)"),
            ApId);
    // Gone between the check and here (another user's delete committed):
    // the guard rolls the links back.
    if (execute(transaction, QStringLiteral("delete from AP where AP_ID = :AP"), ApId) == 0)
      return ContactPersonDeletion::NotFound;
    guard.commit();
    return ContactPersonDeletion::Deleted;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("DeleteContactPerson"));
    return ContactPersonDeletion::Failed;
  }
}

}  // namespace velmora::database
