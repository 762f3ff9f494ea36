#include "core/controls/icon_holder.h"

#include "core/controls/program_bitmaps.h"
#include "core/forms/software_pictures.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

namespace velmora::core {
namespace {

// True when some pixel of the picture can be seen.
bool hasVisiblePixels(const QPixmap& picture) {
  const QImage image = picture.toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

const char* const kSoftwarePictures[] = {"DLGLOGO", "SPLHOR",   "SPLVERT", "DESKPIC", "ASSIST",
                                         "SPLASH",  "SPLVERT2", "A.bmp",   "N.bmp"};

TEST(IconHolder, IsThePictureStoreOfTheFormsWhileItLives) {
  EXPECT_EQ(IconHolder(), nullptr);
  EXPECT_TRUE(softwarePicture(QStringLiteral("DLGLOGO")).isNull());
  {
    TIconHolder holder;
    EXPECT_EQ(IconHolder(), &holder);
    for (const char* name : kSoftwarePictures) {
      const QPixmap picture = softwarePicture(QString::fromLatin1(name));
      EXPECT_TRUE(hasVisiblePixels(picture)) << name;
      EXPECT_EQ(picture.toImage(), holder.GetPicture(QString::fromLatin1(name)).toImage()) << name;
    }
    for (const char* missing : {"", "LOGO", "dlglogo "}) {
      EXPECT_TRUE(holder.GetPicture(QString::fromLatin1(missing)).isNull()) << missing;
    }
  }
  EXPECT_EQ(IconHolder(), nullptr);
  EXPECT_TRUE(softwarePicture(QStringLiteral("DLGLOGO")).isNull());
}

TEST(IconHolder, RichTextsGetItsPicturesByFileNameOnlyWhileItLives) {
  const QUrl marker(QStringLiteral("A.bmp"));
  {
    TIconHolder holder;
    QTextDocument text;
    text.setHtml(QStringLiteral("ein <IMG src=\"A.bmp\"> gekennzeichnet"));
    const QVariant shown = text.resource(QTextDocument::ImageResource, marker);
    ASSERT_EQ(shown.userType(), QMetaType::QPixmap);
    EXPECT_EQ(shown.value<QPixmap>().toImage(), holder.GetPicture(QStringLiteral("A.bmp")).toImage());
    EXPECT_FALSE(text.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("B.bmp"))).isValid());
  }
  QTextDocument later;
  EXPECT_FALSE(later.resource(QTextDocument::ImageResource, marker).isValid());
}

TEST(IconHolder, BlinkGlyphsAndAppointmentSymbolsAreDrawn) {
  TIconHolder holder;
  for (const ImageList* list : {&holder.btn_neteng_res, &holder.btn_contact_res}) {
    ASSERT_EQ(list->size(), 2);
    EXPECT_TRUE(hasVisiblePixels(list->at(0)));
    EXPECT_NE(list->at(0).toImage(), list->at(1).toImage()) << "blinking needs two different glyphs";
    EXPECT_TRUE(list->value(2).isNull());
  }
  ASSERT_EQ(holder.trm_images.size(), 7);
  for (const QPixmap& symbol : holder.trm_images) {
    EXPECT_EQ(symbol.size(), QSize(45, 32));
    EXPECT_TRUE(hasVisiblePixels(symbol));
  }
  // A phone appointment with a time looks different from one without.
  EXPECT_NE(holder.trm_images[0].toImage(), holder.trm_images[2].toImage());
}

TEST(IconHolder, BothTimersFlipOneSharedBlinkPhase) {
  TIconHolder holder;
  for (QTimer* timer : {holder.btn_neteng_timer, holder.btn_contact_timer}) {
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1500);
  }
  QSignalSpy reminder(&holder, &TIconHolder::reminderBlinkStep);
  QSignalSpy contact(&holder, &TIconHolder::contactBlinkStep);

  holder.btn_neteng_timerTimer();
  holder.btn_neteng_timerTimer();
  holder.btn_contact_timerTimer();
  holder.btn_neteng_timerTimer();

  ASSERT_EQ(reminder.size(), 3);
  EXPECT_EQ(reminder[0][0].value<quint8>(), 1);
  EXPECT_EQ(reminder[1][0].value<quint8>(), 0);
  EXPECT_EQ(reminder[2][0].value<quint8>(), 0);  // the contact step flipped it in between
  ASSERT_EQ(contact.size(), 1);
  EXPECT_EQ(contact[0][0].value<quint8>(), 1);

  // The timers drive the steps.
  holder.btn_contact_timer->setInterval(1);
  holder.btn_contact_timer->start();
  EXPECT_TRUE(contact.wait(1000));
}

TEST(ProgramBitmaps, SpeedButtonSkinsHaveTheirSizesAndNamesIgnoreCase) {
  struct Case {
    const char* name;
    QSize size;
  };
  const Case cases[] = {
      {"SpeedBtn_Hot_left", {2, 36}},  {"SpeedBtn_Hot_Body", {46, 36}},  {"SpeedBtn_Hot_right", {2, 36}},
      {"SpeedBtn_down_left", {4, 36}}, {"SpeedBtn_down_Body", {42, 36}}, {"SpeedBtn_down_right", {4, 36}},
      {"SPEEDBTN_HOT_BODY", {46, 36}},
  };
  for (const Case& c : cases) {
    const QPixmap bitmap = programBitmap(QString::fromLatin1(c.name));
    EXPECT_EQ(bitmap.size(), c.size) << c.name;
    EXPECT_FALSE(bitmap.hasAlphaChannel()) << c.name;
  }
  EXPECT_TRUE(programBitmap(QStringLiteral("SpeedBtn_Cold_Body")).isNull());
  EXPECT_NE(programBitmap(QStringLiteral("SpeedBtn_Hot_Body")).toImage().pixel(20, 18),
            programBitmap(QStringLiteral("SpeedBtn_down_Body")).toImage().pixel(20, 18));
}

}  // namespace
}  // namespace velmora::core
