#include "platform/ui/wait_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <stdexcept>

namespace velmora::ui {
namespace {

Qt::CursorShape shownCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Nested stretches each bring back the cursor before them, also when the
// work ends in an exception.
TEST(WaitCursor, TheCursorBeforeComesBackHoweverTheWorkEnds) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  try {
    WaitCursor hourglass;
    EXPECT_EQ(shownCursor(), Qt::WaitCursor);
    {
      WaitCursor sql(Qt::BusyCursor);
      EXPECT_EQ(shownCursor(), Qt::BusyCursor);
    }
    EXPECT_EQ(shownCursor(), Qt::WaitCursor);
    throw std::runtime_error("the work failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace velmora::ui
