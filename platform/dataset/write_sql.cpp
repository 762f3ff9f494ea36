#include "platform/dataset/write_sql.h"

#include "platform/db/sql_identifier.h"

#include <QStringList>

namespace velmora::dataset {

QString newValueParam(int number) { return QStringLiteral("V%1").arg(number); }
QString oldValueParam(int number) { return QStringLiteral("O%1").arg(number); }

namespace {

QString whereClause(const std::vector<WhereColumn>& where) {
  QStringList terms;
  for (const WhereColumn& w : where)
    terms << QStringLiteral("%1 %2 :%3")
                 .arg(db::quoteIdentifier(w.column.name),
                      w.key ? QStringLiteral("=") : QStringLiteral("IS NOT DISTINCT FROM"),
                      oldValueParam(w.column.number));
  return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

}  // namespace

QString insertSql(const QString& table, const std::vector<WriteColumn>& written,
                  const std::vector<WriteColumn>& returning) {
  QString sql = QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table);
  if (written.empty()) {
    sql += QStringLiteral(" DEFAULT VALUES");
  } else {
    QStringList columns, values;
    for (const WriteColumn& c : written) {
      columns << db::quoteIdentifier(c.name);
      values << QLatin1Char(':') + newValueParam(c.number);
    }
    sql +=
        QStringLiteral(" (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
  }
  if (!returning.empty()) {
    QStringList columns;
    for (const WriteColumn& c : returning) columns << db::quoteIdentifier(c.name);
    sql += QStringLiteral(" RETURNING ") + columns.join(QStringLiteral(", "));
  }
  return sql;
}

QString updateSql(const QString& table, const std::vector<WriteColumn>& set, const std::vector<WhereColumn>& where) {
  QStringList assignments;
  for (const WriteColumn& c : set)
    assignments << QStringLiteral("%1 = :%2").arg(db::quoteIdentifier(c.name), newValueParam(c.number));
  return QStringLiteral("UPDATE %1 SET %2").arg(db::quoteIdentifier(table), assignments.join(QStringLiteral(", "))) +
         whereClause(where);
}

QString deleteSql(const QString& table, const std::vector<WhereColumn>& where) {
  return QStringLiteral("DELETE FROM ") + db::quoteIdentifier(table) + whereClause(where);
}

}  // namespace velmora::dataset
