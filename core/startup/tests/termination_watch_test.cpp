// A termination signal handed over by the database layer closes the
// program's windows through their normal close.
#include "core/startup/termination_watch.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <unistd.h>

namespace velmora::core {
namespace {

// A window that keeps itself open once, as a main window with a pending
// input whose discard the user refuses.
class Window : public QWidget {
 public:
  bool refuse = false;
  int closeRequests = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closeRequests;
    if (refuse) event->ignore();
  }
};

TEST(TerminationWatch, ASignalAsksEveryWindowToClose) {
  TerminationWatch watch;
  Window plain, refusing;
  refusing.refuse = true;
  plain.show();
  refusing.show();
  const char byte = 't';
  ASSERT_EQ(::write(watch.notifyDescriptorForTesting(), &byte, 1), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return plain.closeRequests == 1; }, 5000));
  EXPECT_FALSE(plain.isVisible());
  EXPECT_EQ(refusing.closeRequests, 1);
  EXPECT_TRUE(refusing.isVisible()) << "a window that refuses stays, as after the user's own close";
}

}  // namespace
}  // namespace velmora::core
