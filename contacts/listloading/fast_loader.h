#pragma once

#include "platform/grid/memtable/column_merge.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace velmora::db {
class Transaction;
}

// The stored values of one data field for every address (VADREIG), read
// with one query and kept sorted by ADRESS_ID, so that they merge into a
// list's table in one pass.
namespace velmora::contacts {

struct TvmFLItem {
  int ADRESS_ID = 0;
  QString Wert;  // as stored: the text the user typed
};

class TvmFastLoader4 {
 public:
  explicit TvmFastLoader4(db::Transaction& transaction) : transaction_(transaction) {}

  // Reads the values of the data field; the read position goes back to the
  // start. False on a database error (its text in `error`).
  bool LoadValues(int EigenschaftId, QString* error = nullptr);
  // The same for the given addresses only (a few hundred: the first rows
  // of a list), looked up by the address index.
  bool LoadValuesOf(int EigenschaftId, const std::vector<int>& addressIds, QString* error = nullptr);

  // Walks on from the read position for three consecutive addresses of a
  // list sorted by ADRESS_ID (ascending): the value of each of them, or
  // nothing. Several values of one address: the last one counts.
  std::array<std::optional<QString>, 3> NextValues(int Id1, int Id2, int Id3);

  const std::vector<TvmFLItem>& Items() const { return items_; }
  // The values as keys and texts for grid::mergeColumnByKey.
  std::vector<grid::KeyedValue> keyedValues() const;

 private:
  void read(const QString& sql, int EigenschaftId);

  db::Transaction& transaction_;
  std::vector<TvmFLItem> items_;
  std::size_t position_ = 0;
};

// The values of several data fields for a few hundred addresses (the first
// rows of a list) with one statement per 500 addresses: per field (in the
// order given) the values as keys and texts. Database errors pass through
// as db::DatabaseError.
std::vector<std::vector<grid::KeyedValue>> readValuesOfAddresses(db::Transaction& transaction,
                                                                 const std::vector<int>& fieldIds,
                                                                 const std::vector<int>& addressIds);

}  // namespace velmora::contacts
