#include "core/forms/qd_start.h"

#include "core/forms/software_pictures.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

namespace velmora::core {
namespace {

TEST(SplashWindow, ShowsThePictureSplashWhenTheStoreHasIt) {
  {
    Tqd_start splash;
    EXPECT_EQ(splash.windowTitle(), "Wird geladen...");
    EXPECT_EQ(splash.infotext->text(), "Wird geladen...");
    EXPECT_TRUE(splash.Image1->pixmap().isNull());
    EXPECT_EQ(splash.wait->minimum(), 0);
    EXPECT_EQ(splash.wait->maximum(), 100);
  }
  QStringList asked;
  setSoftwarePictureLookup([&](const QString& name) {
    asked.append(name);
    QPixmap picture(40, 20);
    picture.fill(Qt::blue);
    return picture;
  });
  Tqd_start splash;
  EXPECT_EQ(asked, QStringList{"SPLASH"});
  EXPECT_EQ(splash.Image1->pixmap().size(), QSize(40, 20));
  setSoftwarePictureLookup(nullptr);
}

// The progress of long work: no title bar, above the other windows, in the
// middle of the screen or of the window it belongs to.
TEST(SplashWindow, BorderlessOnTopAndCentred) {
  Tqd_start alone;
  EXPECT_TRUE(alone.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(alone.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  alone.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&alone));
  const QPoint screenCentre = alone.screen()->availableGeometry().center();
  EXPECT_LE((alone.frameGeometry().center() - screenCentre).manhattanLength(), 2)
      << ::testing::PrintToString(alone.frameGeometry());

  QWidget owner;
  owner.setGeometry(40, 60, 700, 500);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  Tqd_start splash(&owner);
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  EXPECT_LE((splash.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2)
      << ::testing::PrintToString(splash.frameGeometry());
}

}  // namespace
}  // namespace velmora::core
