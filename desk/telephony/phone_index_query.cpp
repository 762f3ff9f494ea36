#include "desk/telephony/phone_index_query.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <algorithm>

namespace velmora::desk {

namespace {

QString conditionOf(PhoneMatch match) {
  switch (match) {
    case PhoneMatch::EndsWith: return QStringLiteral("REVERSE(WERT) STARTING WITH :PART");
    case PhoneMatch::BeginsWith: return QStringLiteral("WERT STARTING WITH :PART");
    case PhoneMatch::Contains: break;
  }
  return QStringLiteral("WERT CONTAINING :PART");
}

}  // namespace

QList<PhoneIndexRow> findPhoneIndexRows(db::Transaction& transaction, const QString& part, PhoneMatch match) {
  // For "ends with", "OBJZID + 0" keeps the kind out of the index choice:
  // the kinds 2 to 5 are nearly the whole table, and reading the index on
  // kind and value beside the reversed one would walk all of it. "Begins
  // with" needs the kind to use that index.
  const QString kinds = match == PhoneMatch::EndsWith ? QStringLiteral(" AND OBJZID + 0 IN (2, 3, 4, 5)")
                                                      : QStringLiteral(" AND OBJZID IN (2, 3, 4, 5)");
  db::Statement select(
      transaction,
      QStringLiteral("SELECT OBJ_ID, OBJZID, LINK1_ID, LINK2_ID FROM OBJLINKZ WHERE ") + conditionOf(match) + kinds,
      db::Preparation::KeptWithConnection);
  QString value = part;
  if (match == PhoneMatch::EndsWith) std::reverse(value.begin(), value.end());
  select.setParam(QStringLiteral("PART"), value);
  QList<std::pair<int, PhoneIndexRow>> rows;
  db::Cursor cursor = select.openCursor();
  while (cursor.fetch())
    rows.append({cursor.value(0).toInt(), {cursor.value(1).toInt(), cursor.value(2).toInt(), cursor.value(3).toInt()}});
  // Sorted here rather than by the statement, so the plan stays on the index.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<PhoneIndexRow> result;
  result.reserve(rows.size());
  for (const auto& row : rows) result.append(row.second);
  return result;
}

}  // namespace velmora::desk
