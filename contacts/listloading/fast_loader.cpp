#include "contacts/listloading/fast_loader.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <algorithm>
#include <exception>

namespace velmora::contacts {

bool TvmFastLoader4::LoadValues(int EigenschaftId, QString* error) {
  items_.clear();
  position_ = 0;
  try {
    db::Statement statement(
        transaction_, QStringLiteral("SELECT ADRESS_ID, WERT FROM VADREIG WHERE EIGENSCHAFT_ID = :EIGENSCHAFT_ID"));
    statement.setParam(QStringLiteral("EIGENSCHAFT_ID"), db::Value(EigenschaftId));
    db::Cursor cursor = statement.openCursor();
    while (cursor.fetch()) {
      if (cursor.isNull(0)) continue;
      items_.push_back({cursor.value(0).toInt(), cursor.value(1).toString()});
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

}  // namespace velmora::contacts
