#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::db {
class Statement;
}

// The rows of one SELECT, read completely into memory. The master-data
// objects and the Strings component keep their last selection this way, so
// that their readers (lists, menus, column lists) never hold a cursor open on
// a shared transaction.
namespace velmora::database {

class QueryRows {
 public:
  // Runs the statement's SELECT and keeps all rows; the selection is open
  // afterwards, also when it has no rows. Errors propagate and leave it
  // closed.
  void load(db::Statement& statement);
  void close();

  bool isOpen() const { return open_; }
  bool isEmpty() const { return rows_.empty(); }
  int rowCount() const { return static_cast<int>(rows_.size()); }

  // Column position by name, ignoring case; -1 when the selection has none.
  int columnIndex(const QString& name) const;
  const db::Value& value(int row, int column) const;
  // Raises std::invalid_argument for a column the selection does not have.
  const db::Value& value(int row, const QString& column) const;

 private:
  bool open_ = false;
  QStringList columns_;
  std::vector<std::vector<db::Value>> rows_;
};

}  // namespace velmora::database
