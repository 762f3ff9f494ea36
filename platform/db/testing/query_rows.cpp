#include "platform/db/testing/query_rows.h"

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

namespace velmora::db::testing {

QStringList rowsOf(Transaction& transaction, const QString& sql) {
  Statement select(transaction, sql);
  Cursor cursor = select.openCursor();
  QStringList rows;
  while (cursor.fetch()) {
    QStringList columns;
    for (int i = 0; i < cursor.columnCount(); ++i) columns << cursor.value(i).toString();
    rows << columns.join(u'|');
  }
  return rows;
}

Value firstValue(Transaction& transaction, const QString& sql) {
  Statement select(transaction, sql);
  Cursor cursor = select.openCursor();
  return cursor.fetch() ? cursor.value(0) : Value();
}

namespace {

template <typename Read>
auto asAnotherUser(const QString& database, Read read) {
  ConnectionParams params;
  params.database = database;
  Connection connection(params);
  connection.connect();
  Transaction transaction(connection);
  return read(transaction);
}

}  // namespace

QStringList committedRows(const QString& database, const QString& sql) {
  return asAnotherUser(database, [&](Transaction& transaction) { return rowsOf(transaction, sql); });
}

Value committedValue(const QString& database, const QString& sql) {
  return asAnotherUser(database, [&](Transaction& transaction) { return firstValue(transaction, sql); });
}

void executeAsAnotherUser(const QString& database, const QString& sql) {
  asAnotherUser(database, [&](Transaction& transaction) {
    Statement(transaction, sql).execute();
    transaction.commit();
  });
}

}  // namespace velmora::db::testing
