#include "core/controls/speed_button_layout.h"

namespace velmora::core {

namespace {

bool beside(TButtonLayout layout) { return layout == blGlyphLeft || layout == blGlyphRight; }

TButtonLayout mirrored(TButtonLayout layout) {
  if (layout == blGlyphLeft) return blGlyphRight;
  if (layout == blGlyphRight) return blGlyphLeft;
  return layout;
}

}  // namespace

ButtonFaceLayout CalcButtonLayout(const QRect& client, const QPoint& offset, const QSize& glyphSize,
                                  const QSize& textSize, TButtonLayout layout, ButtonFaceSpacing s, bool rightToLeft) {
  if (rightToLeft) layout = mirrored(layout);
  const QSize clientSize = client.size();
  QPoint glyph;
  QPoint text;

  // Across the direction of the layout both parts are centred.
  if (beside(layout)) {
    glyph.setY((clientSize.height() - glyphSize.height() + 1) / 2);
    text.setY((clientSize.height() - textSize.height() + 1) / 2);
  } else {
    glyph.setX((clientSize.width() - glyphSize.width() + 1) / 2);
    text.setX((clientSize.width() - textSize.width() + 1) / 2);
  }

  // Without a caption or without a glyph there is nothing to space.
  int margin = s.margin;
  int spacing = (textSize.width() == 0 || glyphSize.width() == 0) ? 0 : s.spacing;
  const int room = beside(layout) ? clientSize.width() : clientSize.height();
  const int glyphLength = beside(layout) ? glyphSize.width() : glyphSize.height();
  const int textLength = beside(layout) ? textSize.width() : textSize.height();
  if (margin == -1) {
    if (spacing == -1) {
      margin = (room - glyphLength - textLength) / 3;
      spacing = margin;
    } else {
      margin = (room - (glyphLength + spacing + textLength) + 1) / 2;
    }
  } else if (spacing == -1) {
    spacing = (room - (margin + glyphLength) - textLength) / 2;
  }

  switch (layout) {
    case blGlyphLeft:
      glyph.setX(margin);
      text.setX(glyph.x() + glyphSize.width() + spacing);
      break;
    case blGlyphRight:
      glyph.setX(clientSize.width() - margin - glyphSize.width());
      text.setX(glyph.x() - spacing - textSize.width());
      break;
    case blGlyphTop:
      glyph.setY(margin);
      text.setY(glyph.y() + glyphSize.height() + spacing);
      break;
    case blGlyphBottom:
      glyph.setY(clientSize.height() - margin - glyphSize.height());
      text.setY(glyph.y() - spacing - textSize.height());
      break;
  }

  const QPoint shift = client.topLeft() + offset;
  return {glyph + shift, QRect(text + shift, textSize)};
}

ButtonSkin skinFor(TButtonState state, bool mouseInControl, bool enabled) {
  if (state == bsExclusive) return ButtonSkin::Down;
  if (state == bsDown || (mouseInControl && enabled)) return ButtonSkin::Hot;
  return ButtonSkin::None;
}

SkinPieceRects skinPieceRects(const QSize& button, int leftWidth, int rightWidth) {
  const int rows = button.height() - 1;
  const int bodyRight = button.width() - rightWidth;
  return {QRect(1, 1, leftWidth - 1, rows), QRect(leftWidth, 1, bodyRight - leftWidth, rows),
          QRect(bodyRight, 1, rightWidth, rows)};
}

}  // namespace velmora::core
