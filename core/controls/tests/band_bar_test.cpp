// The band bar of the address card: where bands go, what dragging a band
// does, the address band's button for a new row, and which bands a scroll
// area lets be seen.

#include "core/controls/band_bar.h"

#include "core/controls/band_layout.h"
#include "core/controls/df_frame.h"
#include "core/controls/speed_button.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace velmora::core {
namespace {

std::vector<QRect> rects(const std::vector<BandGeometry>& geometry) {
  std::vector<QRect> result;
  for (const BandGeometry& g : geometry) result.push_back(g.rect);
  return result;
}

TEST(BandLayout, RowsBreakWrapAndStretch) {
  struct Case {
    const char* name;
    std::vector<BandPlacement> bands;
    int barWidth;
    std::vector<QRect> expected;
  } const cases[] = {
      {"two in a row, the last takes the rest",
       {{200, 50}, {200, 80}},
       600,
       {QRect(0, 0, 200, 80), QRect(202, 0, 398, 80)}},
      {"the break flag starts a row",
       {{200, 50}, {200, 80, 0, true}},
       600,
       {QRect(0, 0, 600, 50), QRect(0, 52, 600, 80)}},
      {"a band that does not fit wraps",
       {{300, 50}, {300, 60}, {100, 40}},
       500,
       {QRect(0, 0, 500, 50), QRect(0, 52, 300, 60), QRect(302, 52, 198, 60)}},
      {"the minimum width wins over a narrower wish",
       {{20, 30, 200}, {100, 30}},
       600,
       {QRect(0, 0, 210, 30), QRect(212, 0, 388, 30)}},
  };
  for (const Case& c : cases) EXPECT_EQ(rects(layOutBands(c.bands, c.barWidth)), c.expected) << c.name;
  EXPECT_EQ(bandRowsHeight(layOutBands(cases[2].bands, 500)), 112);
  EXPECT_EQ(bandRowsHeight({}), 0);
}

class BandBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar.resize(600, 400);
    for (int i = 0; i < 3; ++i) {
      auto* label = new QLabel(QStringLiteral("Band %1").arg(i));
      controls.push_back(label);
      bar.addBand(label, i);
      bar.setBandWidth(i, 190);
      bar.setBandHeight(i, 60);
    }
    bar.show();
  }
  void drag(int band, const QPoint& to) {
    const QPoint grip = bar.bandRect(band).topLeft() + QPoint(4, 10);
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, to, bar.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
  }
  std::vector<int> order() const {
    std::vector<int> images;
    for (int i = 0; i < bar.bandCount(); ++i) images.push_back(bar.imageIndex(i));
    return images;
  }

  TBandBar bar;
  std::vector<QWidget*> controls;
};

TEST_F(BandBarTest, DraggingBelowTheRowsGivesTheBandARowOfItsOwn) {
  QSignalSpy started(&bar, &TBandBar::dragStarted);
  QSignalSpy finished(&bar, &TBandBar::dragFinished);
  ASSERT_EQ(bar.bandRect(2).top(), 0) << "all three fit in one row";
  drag(0, QPoint(100, 300));
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(bar.breakFlag(2));
  EXPECT_EQ(bar.bandRect(2).top(), 62);
  EXPECT_EQ(controls[0]->geometry(), bar.bandRect(2).adjusted(kBandGripWidth, 0, 0, 0));
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(finished.count(), 1);

  drag(2, QPoint(bar.bandRect(0).left() + 20, 20));  // back before the first band
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(bar.breakFlag(0));
  EXPECT_EQ(bar.bandRect(2).top(), 0);
}

TEST_F(BandBarTest, DraggingSidewaysWithinTheRowResizesTheBandBefore) {
  drag(1, bar.bandRect(1).topLeft() + QPoint(4 + 50, 10));
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(bar.bandWidth(0), 240);
  EXPECT_EQ(bar.bandRect(1).left(), 242);
}

TEST_F(BandBarTest, FreeingAControlRemovesItsBand) {
  delete controls[1];
  EXPECT_EQ(order(), (std::vector<int>{0, 2}));
  bar.removeBand(0);
  EXPECT_EQ(order(), (std::vector<int>{2}));
  EXPECT_EQ(controls[0]->parentWidget(), &bar) << "a removed band's control stays";
  EXPECT_FALSE(controls[0]->isVisible());
}

TEST_F(BandBarTest, TheAddressBandsButtonStartsARowOnce) {
  auto* frame = new Tdf_frame;
  frame->setFrames(new QLabel(QStringLiteral("Firma")), new QLabel(QStringLiteral("Person")));
  bar.addBand(frame, 7);
  bar.setBandWidth(3, 100);
  QSignalSpy rearrange(&bar, &TBandBar::rearrangeRequested);
  frame->ShowPrivatePerson();
  EXPECT_EQ(frame->currentWidget(), frame->p2);

  frame->SpeedButton1Click();
  EXPECT_TRUE(bar.breakFlag(3));
  frame->SpeedButton1Click();
  EXPECT_TRUE(rearrange.wait(1000));
  EXPECT_EQ(rearrange.count(), 1) << "a band that starts its row already asks for nothing";
}

// Three bands of 300 pixels, one per row, in an area 200 pixels high.
TEST(BandBarInScrollArea, OnlyBandsInTheViewportAreInViewAndEveryWayToShowMoreIsTold) {
  QScrollArea area;
  area.setWidgetResizable(true);
  auto* bar = new TBandBar;
  for (int i = 0; i < 3; ++i) {
    bar->addBand(new QLabel(QStringLiteral("Band %1").arg(i)), i);
    bar->setBandHeight(i, 300);
    bar->setBreakFlag(i, true);
  }
  area.setWidget(bar);
  area.resize(400, 200);
  area.show();
  QApplication::processEvents();
  EXPECT_TRUE(bar->bandInView(0));
  EXPECT_FALSE(bar->bandInView(2));

  QSignalSpy told(bar, &TBandBar::viewChanged);
  area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
  EXPECT_GE(told.count(), 1) << "scrolled";
  EXPECT_FALSE(bar->bandInView(0));
  EXPECT_TRUE(bar->bandInView(2));

  area.verticalScrollBar()->setValue(0);
  told.clear();
  area.resize(400, 800);
  QApplication::processEvents();
  EXPECT_GE(told.count(), 1) << "the area grew";
  EXPECT_TRUE(bar->bandInView(2));

  area.hide();
  EXPECT_TRUE(bar->visibleArea().isEmpty());
  EXPECT_FALSE(bar->bandInView(0));
}

}  // namespace
}  // namespace velmora::core
