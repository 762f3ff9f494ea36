#include "database/datafields/sql_statements.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"

namespace velmora::database::detail {

namespace {

db::Statement prepared(db::Transaction& transaction, const QString& sql, Params params) {
  db::Statement statement(transaction, sql);
  for (const auto& [name, value] : params) statement.setParam(QString::fromLatin1(name), value);
  return statement;
}

}  // namespace

std::int64_t execute(db::Transaction& transaction, const QString& sql, Params params) {
  return prepared(transaction, sql, params).execute();
}

db::Value executeReturning(db::Transaction& transaction, const QString& sql, Params params) {
  db::Statement statement = prepared(transaction, sql, params);
  statement.execute();
  return statement.output(0);
}

void forEachRow(db::Transaction& transaction, const QString& sql, Params params,
                const std::function<void(const db::Cursor&)>& row) {
  db::Statement statement = prepared(transaction, sql, params);
  db::Cursor cursor = statement.openCursor();
  while (cursor.fetch()) row(cursor);
}

}  // namespace velmora::database::detail
