#pragma once

#include "platform/db/column_info.h"
#include "platform/db/value.h"

#include <QString>

#include <memory>

// A forward-only cursor over the rows of a SELECT. The row buffer is the
// statement's and is reused for every row; value() decodes one column of the
// current row (a BLOB is read from the database at that moment).
//
// A cursor closes when it reaches the end, when close() is called, when its
// transaction commits or rolls back (not with the retaining forms), when its
// statement closes or reopens, and when the connection disconnects. value()
// on a closed cursor raises DatabaseError; fetch() on it returns false.
namespace velmora::db {

class Statement;

namespace detail {
class CursorImpl;
}

class Cursor {
 public:
  explicit Cursor(std::unique_ptr<detail::CursorImpl> impl);
  ~Cursor();
  Cursor(Cursor&&) noexcept;
  Cursor& operator=(Cursor&&) noexcept;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // Moves to the next row; false at the end (the cursor is closed then).
  bool fetch();
  bool isOpen() const;
  void close();

  int columnCount() const;
  const ColumnInfo& column(int index) const;
  int columnIndex(const QString& name) const;  // alias, then name; case-insensitive; -1 when absent

  Value value(int index) const;
  Value value(const QString& name) const;  // raises for an unknown name
  // value(index).toString() as cp1252 bytes (NULL is empty), for a text
  // column of a link that is not UTF-8 copied from the row without decoding.
  QByteArray cp1252Text(int index) const;
  bool isNull(int index) const;

 private:
  std::unique_ptr<detail::CursorImpl> d_;
};

}  // namespace velmora::db
