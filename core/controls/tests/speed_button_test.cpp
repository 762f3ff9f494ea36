#include "core/controls/speed_button.h"

#include "core/controls/program_bitmaps.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <memory>

namespace velmora::core {
namespace {

void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void press(QWidget* w) { sendMouse(w, QEvent::MouseButtonPress, w->rect().center()); }
void release(QWidget* w, QPoint at) { sendMouse(w, QEvent::MouseButtonRelease, at); }
void click(QWidget* w) {
  press(w);
  release(w, w->rect().center());
}

void hover(QWidget* w, bool in) {
  if (in) {
    const QPointF pos(w->rect().center());
    QEnterEvent enter(pos, pos, QPointF(w->mapToGlobal(pos.toPoint())));
    QApplication::sendEvent(w, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
  }
}

// A bar of buttons, the way the main window's quick bar holds them.
class SpeedButtonTest : public ::testing::Test {
 protected:
  TbnqSpeedButton* add(int groupIndex = 0) {
    auto* button = new TbnqSpeedButton(&bar);
    button->setGroupIndex(groupIndex);
    return button;
  }
  QWidget bar;
};

TEST_F(SpeedButtonTest, StartsFlatTransparentAndSmall) {
  TbnqSpeedButton* button = add();
  EXPECT_TRUE(button->Flat());
  EXPECT_TRUE(button->Transparent());
  EXPECT_EQ(button->size(), QSize(22, 23));
  EXPECT_EQ(button->Margin(), -1);
  EXPECT_EQ(button->Spacing(), 4);
  EXPECT_EQ(button->Layout(), blGlyphLeft);
}

TEST_F(SpeedButtonTest, PlainButtonClicksOnReleaseOverItAndNeverStaysDown) {
  TbnqSpeedButton* button = add();
  QSignalSpy clicks(button, &TbnqSpeedButton::OnClick);

  press(button);
  EXPECT_EQ(button->State(), bsDown);
  EXPECT_EQ(button->currentSkin(), ButtonSkin::Hot);
  EXPECT_EQ(clicks.size(), 0);
  release(button, button->rect().center());
  EXPECT_EQ(clicks.size(), 1);
  EXPECT_EQ(button->State(), bsUp);

  // Dragged off before the release: no click.
  press(button);
  sendMouse(button, QEvent::MouseMove, QPoint(-5, 5));
  EXPECT_EQ(button->State(), bsUp);
  release(button, QPoint(-5, 5));
  EXPECT_EQ(clicks.size(), 1);

  // The right button does not click.
  sendMouse(button, QEvent::MouseButtonPress, button->rect().center(), Qt::RightButton);
  sendMouse(button, QEvent::MouseButtonRelease, button->rect().center(), Qt::RightButton);
  EXPECT_EQ(clicks.size(), 1);

  button->setDown(true);
  EXPECT_FALSE(button->Down());
}

TEST_F(SpeedButtonTest, GroupLatchesOneButtonAtATime) {
  TbnqSpeedButton* a = add(1);
  TbnqSpeedButton* b = add(1);
  TbnqSpeedButton* otherGroup = add(2);
  otherGroup->setDown(true);
  QSignalSpy clicksOfB(b, &TbnqSpeedButton::OnClick);

  click(a);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->State(), bsExclusive);
  EXPECT_EQ(a->currentSkin(), ButtonSkin::Down);

  click(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(a->State(), bsUp);
  EXPECT_TRUE(otherGroup->Down());

  // Without AllowAllUp the down button stays down, but the click counts.
  click(b);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicksOfB.size(), 2);
  b->setDown(false);
  EXPECT_TRUE(b->Down());

  // AllowAllUp set on one member holds for the group.
  a->setAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp());
  click(b);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(b->State(), bsUp);
}

TEST_F(SpeedButtonTest, ButtonsOfAnotherParentAreAnotherGroup) {
  TbnqSpeedButton* here = add(1);
  QWidget otherBar;
  auto* there = new TbnqSpeedButton(&otherBar);
  there->setGroupIndex(1);
  here->setDown(true);
  there->setDown(true);
  EXPECT_TRUE(here->Down());
  EXPECT_TRUE(there->Down());
}

TEST_F(SpeedButtonTest, DisabledButtonIgnoresTheMouseAndReturnsToItsLatch) {
  TbnqSpeedButton* latched = add(1);
  TbnqSpeedButton* plain = add();
  latched->setDown(true);
  QSignalSpy clicks(plain, &TbnqSpeedButton::OnClick);

  for (TbnqSpeedButton* button : {latched, plain}) button->setEnabled(false);
  EXPECT_EQ(latched->State(), bsDisabled);
  EXPECT_EQ(latched->currentSkin(), ButtonSkin::None);
  click(plain);
  hover(plain, true);
  EXPECT_EQ(clicks.size(), 0);
  EXPECT_EQ(plain->currentSkin(), ButtonSkin::None);

  for (TbnqSpeedButton* button : {latched, plain}) button->setEnabled(true);
  EXPECT_EQ(latched->State(), bsExclusive);
  EXPECT_EQ(plain->State(), bsUp);
}

TEST_F(SpeedButtonTest, HoverLightsOnlyAFlatButton) {
  TbnqSpeedButton* button = add();
  hover(button, true);
  EXPECT_EQ(button->currentSkin(), ButtonSkin::Hot);
  hover(button, false);
  EXPECT_EQ(button->currentSkin(), ButtonSkin::None);

  button->setFlat(false);
  hover(button, true);
  EXPECT_EQ(button->currentSkin(), ButtonSkin::None);
  press(button);
  EXPECT_EQ(button->currentSkin(), ButtonSkin::Hot);
}

TEST_F(SpeedButtonTest, DoubleClickIsReportedOnlyByADownButton) {
  TbnqSpeedButton* plain = add();
  TbnqSpeedButton* grouped = add(1);
  QSignalSpy plainDouble(plain, &TbnqSpeedButton::OnDblClick);
  QSignalSpy groupedDouble(grouped, &TbnqSpeedButton::OnDblClick);
  QSignalSpy plainClicks(plain, &TbnqSpeedButton::OnClick);

  for (TbnqSpeedButton* button : {plain, grouped}) {
    click(button);
    sendMouse(button, QEvent::MouseButtonDblClick, button->rect().center());
    release(button, button->rect().center());
  }
  EXPECT_EQ(plainDouble.size(), 0);
  EXPECT_EQ(plainClicks.size(), 2);  // the second press clicks again
  EXPECT_EQ(groupedDouble.size(), 1);
}

TEST_F(SpeedButtonTest, MouseEventsReportButtonAndPosition) {
  TbnqSpeedButton* button = add();
  QSignalSpy downs(button, &TbnqSpeedButton::OnMouseDown);
  QSignalSpy ups(button, &TbnqSpeedButton::OnMouseUp);
  sendMouse(button, QEvent::MouseButtonPress, QPoint(3, 4), Qt::RightButton);
  sendMouse(button, QEvent::MouseButtonRelease, QPoint(5, 6), Qt::RightButton);
  ASSERT_EQ(downs.size(), 1);
  EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(downs[0][2].toInt(), 3);
  EXPECT_EQ(downs[0][3].toInt(), 4);
  ASSERT_EQ(ups.size(), 1);
  EXPECT_EQ(ups[0][2].toInt(), 5);
}

TEST_F(SpeedButtonTest, ActionLinkFollowsTheActionAndRunsItWhenNobodyListens) {
  QAction action(QStringLiteral("Neue Adresse"));
  QSignalSpy triggered(&action, &QAction::triggered);
  TbnqSpeedButton* button = add();
  button->setAction(&action);
  EXPECT_EQ(button->Caption(), u"Neue Adresse");

  click(button);
  EXPECT_EQ(triggered.size(), 1);

  action.setText(QStringLiteral("Adresse ändern"));
  action.setEnabled(false);
  EXPECT_EQ(button->Caption(), u"Adresse ändern");
  EXPECT_FALSE(button->isEnabled());
  action.setEnabled(true);

  // An OnClick receiver of its own replaces the action.
  int ownClicks = 0;
  QObject::connect(button, &TbnqSpeedButton::OnClick, [&ownClicks] { ++ownClicks; });
  click(button);
  EXPECT_EQ(ownClicks, 1);
  EXPECT_EQ(triggered.size(), 1);
}

TEST_F(SpeedButtonTest, CheckedActionLatchesAGroupedButton) {
  QAction action(QStringLiteral("Kontakte"));
  action.setCheckable(true);
  TbnqSpeedButton* button = add(3);
  button->setAllowAllUp(true);
  button->setAction(&action);
  action.setChecked(true);
  EXPECT_TRUE(button->Down());
  action.setChecked(false);
  EXPECT_FALSE(button->Down());
}

TEST_F(SpeedButtonTest, ClickHandlerMayDeleteTheButton) {
  TbnqSpeedButton* button = add();
  QObject::connect(button, &TbnqSpeedButton::OnClick, [button] { delete button; });
  click(button);
  EXPECT_TRUE(bar.findChildren<TbnqSpeedButton*>().isEmpty());
}

// Painting: the size 50 x 37 takes both skins unstretched.
class SpeedButtonPaint : public SpeedButtonTest {
 protected:
  void SetUp() override {
    button = add(1);
    button->resize(50, 37);
  }
  // The button drawn over a transparent parent.
  QImage shown() const {
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }
  // Where the first pixel of the colour is, scanning rows from the top.
  static QPoint firstPixel(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour) return {x, y};
      }
    }
    return {-1, -1};
  }
  TbnqSpeedButton* button = nullptr;
};

TEST_F(SpeedButtonPaint, SkinOfTheStateIsDrawnBehindTheFace) {
  const QImage hotBody = programBitmap(QStringLiteral("SpeedBtn_Hot_Body")).toImage();
  const QImage downBody = programBitmap(QStringLiteral("SpeedBtn_down_Body")).toImage();

  EXPECT_EQ(qAlpha(shown().pixel(25, 10)), 0) << "an idle button lets the parent show through";

  hover(button, true);
  EXPECT_EQ(shown().pixel(25, 10), hotBody.pixel(23, 9));

  button->setDown(true);
  EXPECT_EQ(shown().pixel(25, 10), downBody.pixel(21, 9));
  EXPECT_EQ(qAlpha(shown().pixel(10, 0)), 0) << "the skin starts at row 1";
}

TEST_F(SpeedButtonPaint, GlyphIsCentredAndShiftedWhilePressed) {
  QImage red(10, 10, QImage::Format_RGB32);
  red.fill(Qt::red);
  red.setPixelColor(0, 9, Qt::white);  // the bitmap's transparent colour
  button->setGroupIndex(0);
  button->setGlyph(QPixmap::fromImage(red));

  EXPECT_EQ(firstPixel(shown(), Qt::red), QPoint(20, 14));
  press(button);
  EXPECT_EQ(firstPixel(shown(), Qt::red), QPoint(21, 15));
  release(button, button->rect().center());
  EXPECT_EQ(firstPixel(shown(), Qt::red), QPoint(20, 14));
}

}  // namespace
}  // namespace velmora::core
