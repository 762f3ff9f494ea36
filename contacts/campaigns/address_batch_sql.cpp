/*
 * Builds statements for a batch of address keys and keeps each prepared one for later batches.
 */
#include "contacts/campaigns/address_batch_sql.h"

namespace velmora::contacts {

QString parameterList(int count) {
  QString list = QStringLiteral("(?");
  list.reserve(3 * count + 2);
  for (int i = 1; i < count; ++i) list += QStringLiteral(", ?");
  list += u')';
  return list;
}

db::Statement& KeyedStatements::forKeys(const QString& sqlTemplate, std::span<const int> keys, int firstKeyParam) {
  // The key count is part of the cache key, as 50 and 20 keys need different marker lists for the
  // same template.
  const QString key = QString::number(keys.size()) + u'#' + sqlTemplate;
  std::shared_ptr<db::Statement>& statement = prepared_[key];
  if (!statement) {
    QString sql = sqlTemplate;
    sql.replace(QStringLiteral("%KEYS%"), parameterList(int(keys.size())));
    statement = std::make_shared<db::Statement>(transaction_, sql);
  }
  // Bound on every call, because a reused statement was last run with another batch's keys.
  for (std::size_t i = 0; i < keys.size(); ++i) statement->setParam(firstKeyParam + int(i), db::Value(keys[i]));
  return *statement;
}

}  // namespace velmora::contacts
