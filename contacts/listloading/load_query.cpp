/*
 * Runs a statement given as lines and copies its whole result into a table. Both overloads end in
 * the one that takes a transaction, where an exception from preparing, opening or fetching becomes
 * false plus its text.
 */
#include "contacts/listloading/load_query.h"

#include "database/session/system_data.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/grid/memtable/cursor_to_table.h"

#include <exception>

namespace velmora::contacts {

bool LoadQueryToMemTable(db::Transaction& transaction, const QStringList& sql, grid::MemTable& table,
                         bool CopyStructure, QString* error) {
  try {
    db::Statement statement(transaction, sql.join(u' '));
    db::Cursor cursor = statement.openCursor();
    grid::loadCursorToMemTable(cursor, table, CopyStructure);
    return true;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = QString::fromUtf8(e.what());
    return false;
  }
}

// Without a session or its transaction nothing is sent to the database; the caller gets false and
// a fixed message, and the table stays as it was.
bool LoadQueryToMemTable(const QStringList& sql, grid::MemTable& table, bool CopyStructure, QString* error) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session == nullptr || session->IBOTransaction() == nullptr) {
    if (error != nullptr) *error = QStringLiteral("Keine Verbindung zur Datenbank.");
    return false;
  }
  return LoadQueryToMemTable(*session->IBOTransaction(), sql, table, CopyStructure, error);
}

}  // namespace velmora::contacts
