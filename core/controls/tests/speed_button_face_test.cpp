#include "core/controls/button_glyph.h"
#include "core/controls/speed_button_layout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace velmora::core {
namespace {

TEST(CalcButtonLayout, PlacesGlyphAndCaptionAsTheLayoutSays) {
  struct Case {
    const char* name;
    QRect client;
    QPoint offset;
    QSize text;
    TButtonLayout layout;
    ButtonFaceSpacing spacing;
    bool rightToLeft;
    QPoint glyph;
    QPoint textPos;
  };
  const QSize glyph(16, 16);
  const Case cases[] = {
      // Margin -1: glyph, spacing and caption centred as one block.
      {"left", {0, 0, 50, 37}, {}, {30, 13}, blGlyphLeft, {-1, 4}, false, {0, 11}, {20, 12}},
      {"right", {0, 0, 50, 37}, {}, {30, 13}, blGlyphRight, {-1, 4}, false, {34, 11}, {0, 12}},
      {"top", {0, 0, 60, 60}, {}, {30, 13}, blGlyphTop, {-1, 4}, false, {22, 14}, {15, 34}},
      {"bottom", {0, 0, 60, 60}, {}, {30, 13}, blGlyphBottom, {-1, 4}, false, {22, 30}, {15, 13}},
      // Spacing -1 shares the room: with a margin the rest, without a third each.
      {"margin 3, shared spacing", {0, 0, 60, 37}, {}, {30, 13}, blGlyphLeft, {3, -1}, false, {3, 11}, {24, 12}},
      {"all shared", {0, 0, 60, 37}, {}, {30, 13}, blGlyphLeft, {-1, -1}, false, {4, 11}, {24, 12}},
      // Without a caption the spacing does not count.
      {"glyph only", {0, 0, 50, 37}, {}, {0, 0}, blGlyphLeft, {-1, 4}, false, {17, 11}, {33, 19}},
      {"right to left", {0, 0, 50, 37}, {}, {30, 13}, blGlyphLeft, {-1, 4}, true, {34, 11}, {0, 12}},
      {"pressed, moved client", {2, 3, 50, 37}, {1, 1}, {30, 13}, blGlyphLeft, {-1, 4}, false, {3, 15}, {23, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ButtonFaceLayout face =
        CalcButtonLayout(c.client, c.offset, glyph, c.text, c.layout, c.spacing, c.rightToLeft);
    EXPECT_EQ(face.glyphPos, c.glyph);
    EXPECT_EQ(face.textBounds.topLeft(), c.textPos);
    EXPECT_EQ(face.textBounds.size(), c.text);
  }
}

TEST(SkinPieceRects, StretchesThePiecesFromRowOneAcrossTheButton) {
  struct Case {
    QSize button;
    int left, right;
    QRect expectedLeft, expectedBody, expectedRight;
  };
  const Case cases[] = {
      {{50, 37}, 2, 2, {1, 1, 1, 36}, {2, 1, 46, 36}, {48, 1, 2, 36}},
      {{50, 37}, 4, 4, {1, 1, 3, 36}, {4, 1, 42, 36}, {46, 1, 4, 36}},
      {{22, 23}, 2, 2, {1, 1, 1, 22}, {2, 1, 18, 22}, {20, 1, 2, 22}},
  };
  for (const Case& c : cases) {
    const SkinPieceRects r = skinPieceRects(c.button, c.left, c.right);
    EXPECT_EQ(r.left, c.expectedLeft);
    EXPECT_EQ(r.body, c.expectedBody);
    EXPECT_EQ(r.right, c.expectedRight);
  }
}

TEST(SkinFor, LatchedShowsDownPressedOrHoveredShowsHot) {
  struct Case {
    TButtonState state;
    bool mouseIn, enabled;
    ButtonSkin skin;
  };
  const Case cases[] = {
      {bsUp, false, true, ButtonSkin::None},       {bsUp, true, true, ButtonSkin::Hot},
      {bsDown, false, true, ButtonSkin::Hot},      {bsExclusive, false, true, ButtonSkin::Down},
      {bsExclusive, true, true, ButtonSkin::Down}, {bsDisabled, true, false, ButtonSkin::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skinFor(c.state, c.mouseIn, c.enabled), c.skin) << c.state << " " << c.mouseIn;
  }
}

// A bitmap strip of square images side by side: each a square of the
// colour on the white background.
QPixmap strip(std::initializer_list<QColor> colours, int side = 16) {
  QImage image(side * static_cast<int>(colours.size()), side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  int x = 0;
  for (const QColor& colour : colours) {
    p.fillRect(x + 2, 2, side - 4, side - 4, colour);
    x += side;
  }
  return QPixmap::fromImage(image);
}

QColor centreOf(const QPixmap& pixmap) { return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2); }

TEST(ButtonGlyph, CountFollowsTheShapeOfTheBitmap) {
  struct Case {
    QSize size;
    int count;
  };
  const Case cases[] = {{{16, 16}, 1}, {{32, 16}, 2}, {{48, 16}, 3}, {{64, 16}, 4}, {{80, 16}, 1}, {{40, 16}, 1}};
  for (const Case& c : cases) {
    QPixmap glyph(c.size);
    EXPECT_EQ(glyphCountOf(glyph), c.count) << c.size.width();
  }
  EXPECT_EQ(glyphCountOf(QPixmap()), 1);
}

TEST(ButtonGlyph, EachStateShowsItsImageOrTheUpImage) {
  const QPixmap four = strip({Qt::red, Qt::green, Qt::blue, Qt::yellow});
  const QPixmap two = strip({Qt::red, Qt::green});
  struct Case {
    const QPixmap* glyph;
    int count;
    TButtonState state;
    QColor colour;
  };
  const Case cases[] = {
      {&four, 4, bsUp, Qt::red},           {&four, 4, bsDisabled, Qt::green}, {&four, 4, bsDown, Qt::blue},
      {&four, 4, bsExclusive, Qt::yellow}, {&two, 2, bsDown, Qt::red},        {&two, 2, bsExclusive, Qt::red},
      {&two, 2, bsDisabled, Qt::green},
  };
  for (const Case& c : cases) {
    const QPixmap image = glyphForState(*c.glyph, c.count, c.state);
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(centreOf(image), c.colour) << c.count << " images, state " << c.state;
  }
}

TEST(ButtonGlyph, SingleImageIsGreyedWhenDisabled) {
  const QColor disabled = centreOf(glyphForState(strip({Qt::red}), 1, bsDisabled));
  EXPECT_EQ(disabled.red(), disabled.green());
  EXPECT_EQ(disabled.green(), disabled.blue());
  EXPECT_LT(disabled.alpha(), 255);
}

TEST(ButtonGlyph, BitmapWithoutAlphaIsTransparentInItsBottomLeftColour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter(&image).fillRect(4, 4, 8, 8, Qt::red);
  const QImage shown = glyphForState(QPixmap::fromImage(image), 1, bsUp).toImage();
  EXPECT_EQ(qAlpha(shown.pixel(0, 15)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(15, 0)), 0);
  EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
}

}  // namespace
}  // namespace velmora::core
