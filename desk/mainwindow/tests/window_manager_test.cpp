// The main window's placement under a real window manager (openbox on a
// private Xvfb display), where the frame counts: the first start opens with
// its title bar on the screen and the card's buttons apart, and every later
// start puts the frame exactly where the last one left it, whether the
// window was maximised or placed by the user.
#include "core/log/command_line.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/card_buttons.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "testsupport/qt_printers.h"
#include "testsupport/window_manager_display.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

namespace velmora::desk {
namespace {

constexpr int kTimeoutMs = 10000;

// Waits until the window manager has framed and placed the window: exposed,
// its frame known (larger than the inner geometry) and the frame's geometry
// unchanged over 25 passes of the event loop 20 ms apart.
bool waitUntilFramed(QWidget& window) {
  if (!QTest::qWaitForWindowExposed(&window, kTimeoutMs)) return false;
  QRect last;
  int unchanged = 0;
  return QTest::qWaitFor(
      [&] {
        const QRect frame = window.frameGeometry();
        unchanged = frame == last && frame != window.geometry() ? unchanged + 1 : 0;
        last = frame;
        return unchanged >= 25;
      },
      kTimeoutMs);
}

class MainWindowUnderWindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    const velmora::testing::WindowManagerProblem& problem = velmora::testing::windowManagerProblem();
    if (problem.missing) GTEST_SKIP() << problem.text.toStdString();
    ASSERT_TRUE(problem.text.isEmpty()) << problem.text.toStdString();
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    session.rights.Admin = true;
  }

  // One start of the window: created (its start data show it), framed;
  // `look` sees it, then it closes as the user closes it.
  void start(const std::function<void(Tfrm_kdr1&)>& look) {
    Tfrm_kdr1 window(session, &card);
    window.show();
    ASSERT_TRUE(waitUntilFramed(window)) << "the window manager did not frame the window";
    look(window);
    window.close();
  }

  // As a user would: the window made normal, then put at kByHand.
  static void placeByHand(Tfrm_kdr1& window) {
    window.showNormal();
    ASSERT_TRUE(waitUntilFramed(window));
    window.resize(kByHand.size());
    window.move(kByHand.topLeft());
    ASSERT_TRUE(waitUntilFramed(window));
  }
  // The frame's corner and the inner size.
  static constexpr QRect kByHand{120, 90, 1000, 600};

  testing::FakeSession session;
  testing::FakeCard card;
};

TEST_F(MainWindowUnderWindowManager, FirstStartFitsTheScreenAndLaterStartsKeepTheFrame) {
  session.user = QStringLiteral("Erststart");
  QRect first;
  start([&](Tfrm_kdr1& window) {
    const QRect available = window.screen()->availableGeometry();
    first = window.frameGeometry();
    EXPECT_TRUE(available.contains(first))
        << ::testing::PrintToString(first) << " on " << ::testing::PrintToString(available);
    testing::expectCardButtonsApart(window, "first start");
  });
  for (int again = 1; again <= 2; ++again)
    start([&](Tfrm_kdr1& window) { EXPECT_EQ(window.frameGeometry(), first) << "start " << again + 1; });
}

TEST_F(MainWindowUnderWindowManager, APlacementOfTheUserIsKeptStartAfterStart) {
  session.user = QStringLiteral("Verschoben");
  QRect placed;
  start([&](Tfrm_kdr1& window) {
    ASSERT_NO_FATAL_FAILURE(placeByHand(window));
    placed = window.frameGeometry();
    EXPECT_EQ(placed.topLeft(), kByHand.topLeft());
  });
  for (int again = 1; again <= 2; ++again)
    start([&](Tfrm_kdr1& window) {
      EXPECT_FALSE(window.isMaximized());
      EXPECT_EQ(window.frameGeometry(), placed) << "start " << again + 1;
    });
}

// Qt learns of the frame openbox draws around a maximised window late (it
// reads the frame's size when the window is configured, and openbox sets it
// after that): the maximised window is told by its inner geometry.
TEST_F(MainWindowUnderWindowManager, AWindowClosedMaximisedOpensMaximised) {
  session.user = QStringLiteral("Maximiert");
  QRect maximised;
  start([&](Tfrm_kdr1& window) {
    ASSERT_NO_FATAL_FAILURE(placeByHand(window));
    window.showMaximized();
    const int areaWidth = window.screen()->availableGeometry().width();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == areaWidth; }, kTimeoutMs));
    ASSERT_TRUE(waitUntilFramed(window));
    maximised = window.geometry();
  });
  start([&](Tfrm_kdr1& window) {
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.geometry(), maximised);
    // Back to normal: where it was before it was maximised.
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == kByHand.width(); }, kTimeoutMs));
    ASSERT_TRUE(waitUntilFramed(window));
    EXPECT_EQ(window.frameGeometry().topLeft(), kByHand.topLeft());
    EXPECT_EQ(window.size(), kByHand.size());
  });
  // Closed normal again, it stays there.
  start([&](Tfrm_kdr1& window) {
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.frameGeometry().topLeft(), kByHand.topLeft());
    EXPECT_EQ(window.size(), kByHand.size());
  });
}

}  // namespace
}  // namespace velmora::desk
