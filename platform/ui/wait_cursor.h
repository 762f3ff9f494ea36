#pragma once

#include <Qt>

// The wait cursor for a stretch of work: shown from construction on, and the
// cursor before it comes back however the stretch ends. Guards nest. In a
// process without a screen (no QGuiApplication: a console program using a
// library) the guard does nothing.
namespace velmora::ui {

class WaitCursor {
 public:
  // Qt::WaitCursor is the hourglass, Qt::BusyCursor the SQL wait cursor.
  explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_ = false;
};

}  // namespace velmora::ui
