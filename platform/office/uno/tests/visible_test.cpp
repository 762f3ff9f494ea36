// A word processor on a screen: a private Xvfb display with openbox, where
// documents show in windows that the window manager frames.
#include "platform/office/office_error.h"
#include "platform/office/uno/libreoffice.h"
#include "testsupport/qt_printers.h"
#include "testsupport/window_manager_display.h"

#include <gtest/gtest.h>

#include <QTest>

namespace velmora::office {
namespace {

constexpr int kTimeoutMs = 10000;

class VisibleWordProcessor : public ::testing::Test {
 protected:
  void SetUp() override {
    const velmora::testing::WindowManagerProblem& problem = velmora::testing::windowManagerProblem();
    if (problem.missing) GTEST_SKIP() << problem.text.toStdString();
    ASSERT_TRUE(problem.text.isEmpty()) << problem.text.toStdString();
    try {
      office_ = startLibreOffice(LibreOfficeOptions{.headless = false});
    } catch (const OfficeError& e) {
      GTEST_SKIP() << "LibreOffice startet hier nicht: " << e.message().toStdString();
    }
  }

  // The window manager changes a window's state after the call returns.
  bool waitForState(WindowState state) {
    return QTest::qWaitFor([&] { return office_->windowState() == state; }, kTimeoutMs);
  }

  std::unique_ptr<WordProcessor> office_;
};

TEST_F(VisibleWordProcessor, ShowsDocumentsAndChangesTheActiveWindowsState) {
  EXPECT_FALSE(office_->isVisible());
  office_->setVisible(true);
  EXPECT_TRUE(office_->isVisible());
  const auto first = office_->newDocument();
  const auto second = office_->newDocument();
  // The window manager gives the newest window the focus (after the call
  // returns).
  EXPECT_TRUE(QTest::qWaitFor([&] { return office_->activeDocument() == second; }, kTimeoutMs));

  // The program maximises and minimises windows; what "normal" is, the
  // window manager decides (it may keep a large window maximised).
  office_->setWindowState(WindowState::Maximized);
  EXPECT_TRUE(waitForState(WindowState::Maximized));

  // Activating a document brings its window to the front, where the
  // program itself sees it as the current one.
  first->activate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return office_->activeDocument() == first; }, kTimeoutMs));
  EXPECT_EQ(office_->window(1)->document(), first);
  office_->window(2)->setState(WindowState::Minimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return office_->window(2)->state() == WindowState::Minimized; }, kTimeoutMs));
  office_->quit();
}

}  // namespace
}  // namespace velmora::office
