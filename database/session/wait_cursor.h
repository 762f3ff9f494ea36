#pragma once

#include <QApplication>

// The wait cursor for a stretch of work; the cursor before it comes back
// however the stretch ends.
namespace velmora::database {

class WaitCursor {
 public:
  // Qt::WaitCursor is the hourglass, Qt::BusyCursor the SQL wait cursor.
  explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor) { QApplication::setOverrideCursor(shape); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace velmora::database
