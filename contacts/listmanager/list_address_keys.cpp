/*
 * Runs a stored list's SQL and collects its address keys, using the set to spot repeats and the
 * vector to keep the row order.
 */
#include "contacts/listmanager/list_address_keys.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <QSet>

#include <stdexcept>

namespace velmora::contacts {

std::vector<int> ListAddressKeys(db::Transaction& transaction, const QStringList& sql) {
  db::Statement statement(transaction, sql.join(u'\n'));
  db::Cursor cursor = statement.openCursor();
  const int key = cursor.columnIndex(QStringLiteral("ADRESS_ID"));
  // Looked up before any row is fetched, so an empty result without the column throws too.
  if (key < 0) throw std::runtime_error("The list's selection has no ADRESS_ID.");
  std::vector<int> keys;
  QSet<int> seen;
  while (cursor.fetch()) {
    if (cursor.isNull(key)) continue;
    const int id = cursor.value(key).toInt();
    if (!seen.contains(id)) {
      seen.insert(id);
      keys.push_back(id);
    }
  }
  return keys;
}

}  // namespace velmora::contacts
