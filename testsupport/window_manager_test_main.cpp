// main() of the GoogleTest programs that need a real window manager: the
// fresh folders of every test process, then a private Xvfb display with
// openbox (the screen size from VELMORA_TEST_SCREEN, "1280x800" unless
// set) and a Qt application on it. Without such a display the application
// runs offscreen (windowManagerProblem). Listing the tests starts no
// display.
#include "testsupport/process_folders.h"
#include "testsupport/window_manager_display.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstring>

namespace {

QSize screenSize() {
  const QByteArrayList parts = qgetenv("VELMORA_TEST_SCREEN").split('x');
  if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0) return {parts[0].toInt(), parts[1].toInt()};
  return {1280, 800};
}

bool listingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const velmora::testing::ProcessFolders folders;
  if (!folders.isValid()) return 2;
  velmora::testing::WindowManagerProblem problem{true, QStringLiteral("nur die Liste der Tests")};
  std::unique_ptr<velmora::testing::WindowManagerDisplay> display;
  if (!listingOnly(argc, argv)) display = velmora::testing::WindowManagerDisplay::start(screenSize(), problem);
  qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
  // Nothing here needs a session bus; Qt's X11 integration would look for
  // one (and may find the user's, or start one).
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  if (!display) velmora::testing::setWindowManagerProblem(problem);
  int result = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
