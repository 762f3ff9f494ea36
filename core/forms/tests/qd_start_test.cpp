#include "core/forms/qd_start.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "core/forms/software_pictures.h"

namespace velmora::core {
namespace {

TEST(SplashWindow, ShowsThePictureSplashWhenTheStoreHasIt) {
  {
    Tqd_start splash;
    EXPECT_EQ(splash.windowTitle(), "Loading...");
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

}  // namespace
}  // namespace velmora::core
