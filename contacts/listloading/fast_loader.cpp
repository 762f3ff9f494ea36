#include "contacts/listloading/fast_loader.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <QStringList>

#include <algorithm>
#include <exception>

namespace velmora::contacts {

namespace {

constexpr char kValuesSql[] = "SELECT ADRESS_ID, WERT FROM VADREIG WHERE EIGENSCHAFT_ID = :EIGENSCHAFT_ID";
// Keys per statement of LoadValuesOf (the server takes up to 1 500 values in an IN list).
constexpr std::size_t kKeysPerStatement = 500;

// The keys in ascending order without repeats, in lists of numbers of at
// most kKeysPerStatement for an IN (...). The keys are integers of the
// list's own table, written as numbers.
std::vector<QString> keyLists(std::vector<int> keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<QString> lists;
  for (std::size_t from = 0; from < keys.size(); from += kKeysPerStatement) {
    QStringList numbers;
    for (std::size_t i = from; i < std::min(keys.size(), from + kKeysPerStatement); ++i)
      numbers << QString::number(keys[i]);
    lists.push_back(numbers.join(u','));
  }
  return lists;
}

}  // namespace

void TvmFastLoader4::read(const QString& sql, int EigenschaftId) {
  db::Statement statement(transaction_, sql);
  statement.setParam(QStringLiteral("EIGENSCHAFT_ID"), db::Value(EigenschaftId));
  db::Cursor cursor = statement.openCursor();
  while (cursor.fetch()) {
    if (cursor.isNull(0)) continue;
    items_.push_back({cursor.value(0).toInt(), cursor.value(1).toString()});
  }
}

bool TvmFastLoader4::LoadValues(int EigenschaftId, QString* error) { return LoadValuesOf(EigenschaftId, {}, error); }

bool TvmFastLoader4::LoadValuesOf(int EigenschaftId, const std::vector<int>& addressIds, QString* error) {
  items_.clear();
  position_ = 0;
  try {
    if (addressIds.empty()) {
      read(QString::fromLatin1(kValuesSql), EigenschaftId);
    } else {
      for (const QString& keys : keyLists(addressIds))
        // "+ 0" keeps the server from reading all values of the field by
        // its index; the address index finds the few rows asked for.
        read(QStringLiteral("SELECT ADRESS_ID, WERT FROM VADREIG WHERE EIGENSCHAFT_ID + 0 = :EIGENSCHAFT_ID AND "
                            "ADRESS_ID IN (") +
                 keys + u')',
             EigenschaftId);
    }
  } catch (const std::exception& e) {
    items_.clear();
    if (error != nullptr) *error = QString::fromUtf8(e.what());
    return false;
  }
  // Stable, so that of several values of one address the last one read stays last.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const TvmFLItem& a, const TvmFLItem& b) { return a.ADRESS_ID < b.ADRESS_ID; });
  return true;
}

std::array<std::optional<QString>, 3> TvmFastLoader4::NextValues(int Id1, int Id2, int Id3) {
  std::array<std::optional<QString>, 3> values;
  const int ids[3] = {Id1, Id2, Id3};
  const int last = std::max({Id1, Id2, Id3});
  // Both sequences ascend: skip what lies before, take what matches, and
  // stop behind the largest of the three ids, so that the next step starts
  // where this one ended.
  while (position_ < items_.size() && items_[position_].ADRESS_ID <= last) {
    const TvmFLItem& item = items_[position_];
    for (int i = 0; i < 3; ++i)
      if (item.ADRESS_ID == ids[i]) values[static_cast<std::size_t>(i)] = item.Wert;
    ++position_;
  }
  return values;
}

std::vector<grid::KeyedValue> TvmFastLoader4::keyedValues() const {
  std::vector<grid::KeyedValue> values;
  values.reserve(items_.size());
  for (const TvmFLItem& item : items_) values.push_back({item.ADRESS_ID, item.Wert});
  return values;
}

std::vector<std::vector<grid::KeyedValue>> readValuesOfAddresses(db::Transaction& transaction,
                                                                 const std::vector<int>& fieldIds,
                                                                 const std::vector<int>& addressIds) {
  std::vector<std::vector<grid::KeyedValue>> values(fieldIds.size());
  if (fieldIds.empty()) return values;
  QStringList fields;
  for (const int id : fieldIds) fields << QString::number(id);
  for (const QString& keys : keyLists(addressIds)) {
    db::Statement statement(
        transaction, QStringLiteral("SELECT ADRESS_ID, EIGENSCHAFT_ID, WERT FROM VADREIG WHERE EIGENSCHAFT_ID + 0 "
                                    "IN (") +
                         fields.join(u',') + QStringLiteral(") AND ADRESS_ID IN (") + keys + u')');
    db::Cursor cursor = statement.openCursor();
    while (cursor.fetch()) {
      if (cursor.isNull(0)) continue;
      const int field = cursor.value(1).toInt();
      for (std::size_t i = 0; i < fieldIds.size(); ++i)
        if (fieldIds[i] == field) values[i].push_back({cursor.value(0).toInt(), cursor.value(2).toString()});
    }
  }
  return values;
}

}  // namespace velmora::contacts
