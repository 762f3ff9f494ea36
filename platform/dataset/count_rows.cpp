#include "platform/dataset/count_rows.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace velmora::dataset {

std::int64_t countRows(db::Transaction& transaction, const QString& selectSql,
                       const QHash<QString, db::Value>& params) {
  QString inner = selectSql.trimmed();
  while (inner.endsWith(QLatin1Char(';'))) inner.chop(1);
  // The derived table gets column names of its own, so that a select with
  // two columns of one name (a join) can be counted too. The inner text goes
  // on a line of its own so that a trailing "--" comment cannot swallow the
  // closing parenthesis.
  QStringList columns;
  {
    db::Statement probe(transaction, inner);
    for (int i = 0; i < probe.columnCount(); ++i) columns.append(QStringLiteral("C%1").arg(i + 1));
  }
  db::Statement statement(
      transaction,
      QStringLiteral("select count(*) from (\n%1\n) velmora_counted (%2)").arg(inner, columns.join(QLatin1Char(','))));
  for (auto it = params.cbegin(); it != params.cend(); ++it) statement.setParam(it.key(), it.value());
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0).toInt64() : 0;
}

}  // namespace velmora::dataset
