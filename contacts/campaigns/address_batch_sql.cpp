#include "contacts/campaigns/address_batch_sql.h"

#include <QStringList>

namespace velmora::contacts {

QString parameterList(int count) {
  QString list = QStringLiteral("(?");
  list.reserve(3 * count + 2);
  for (int i = 1; i < count; ++i) list += QStringLiteral(", ?");
  list += u')';
  return list;
}

db::Statement prepareForKeys(db::Transaction& transaction, const QString& sqlTemplate, std::span<const int> keys,
                             int firstKeyParam) {
  QString sql = sqlTemplate;
  sql.replace(QStringLiteral("%KEYS%"), parameterList(int(keys.size())));
  db::Statement statement(transaction, sql);
  for (std::size_t i = 0; i < keys.size(); ++i) statement.setParam(firstKeyParam + int(i), db::Value(keys[i]));
  return statement;
}

}  // namespace velmora::contacts
