/*
 * Deletes appointments by key in a single transaction, so that a failure undoes the whole batch.
 * The query variant only collects the keys and hands them over once the query is closed. Standard
 * exceptions are logged and turned into false.
 */
#include "contacts/appointments/delete_appointments.h"

#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace velmora::contacts {

bool DeleteAppointments(const std::vector<int>& keys) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (!session || !session->IBODatabase.connected()) return false;
  // Nothing to delete counts as success, but only after the connection check: without a session
  // even an empty list gives false.
  if (keys.empty()) return true;
  try {
    db::Transaction transaction(session->IBODatabase);
    // Rolls back when the scope is left before commit().
    db::TransactionGuard guard(transaction);
    db::Statement statement(transaction, QStringLiteral("delete from TERMIN where TERMIN_UD = :ID"));
    for (const int key : keys) {
      statement.setParam(QStringLiteral("ID"), key);
      if (statement.execute() == 0)
        core::ConsoleLog(QStringLiteral("engaging system: a list entry wasn´t deleted, afer db refresh;"), 1);
    }
    guard.commit();
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("DeleteAppointments"));
    return false;
  }
}

bool DeleteAppointmentsOfQuery(dataset::Dataset& Query) {
  std::vector<int> keys;
  try {
    if (!Query.Active()) Query.Open();
    const dataset::Field& key = Query.fieldByName(QStringLiteral("TERMIN_UD"));
    for (Query.First(); !Query.Eof(); Query.Next()) keys.push_back(key.value().toInt());
    Query.Close();
  } catch (const std::exception& e) {
    // A failed read deletes nothing, not even the keys collected so far.
    core::ConsoleLogException(e, QStringLiteral("DeleteAppointmentsOfQuery"));
    if (Query.Active()) Query.Close();
    return false;
  }
  return DeleteAppointments(keys);
}

}  // namespace velmora::contacts
