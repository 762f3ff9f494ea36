#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The geometry of a speed button's face, apart from the widget so that it
// can be checked without a screen: where glyph and caption go, which skin
// shows in which state and where its three pieces are drawn.
namespace velmora::core {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// up, disabled, down (pressed), exclusive (latched down in a group); the
// order is also the order of the images in a multi-state glyph.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

struct ButtonFaceSpacing {
  int margin = -1;  // -1: glyph and caption centred as one block
  int spacing = 4;  // -1: the room left is shared equally
};

struct ButtonFaceLayout {
  QPoint glyphPos;   // top-left corner of the glyph
  QRect textBounds;  // the caption's rectangle
};

// Places glyph and caption in the client rectangle, moved by the offset.
// The glyph sits beside the caption for blGlyphLeft/Right and above or
// below it for blGlyphTop/Bottom; right-to-left swaps left and right.
ButtonFaceLayout CalcButtonLayout(const QRect& client, const QPoint& offset, const QSize& glyphSize,
                                  const QSize& textSize, TButtonLayout layout, ButtonFaceSpacing spacing,
                                  bool rightToLeft = false);

enum class ButtonSkin { None, Hot, Down };

// The skin behind the face: the down skin when latched, the hot skin while
// pressed or while the mouse is over an enabled button, else none (the
// parent shows through).
ButtonSkin skinFor(TButtonState state, bool mouseInControl, bool enabled);

struct SkinPieceRects {
  QRect left;
  QRect body;
  QRect right;
};

// Where the three pieces of a skin are stretched to: the rows 1 to the
// button's height; the left piece from x = 1 to its own width, the body up
// to the right piece, the right piece to the button's width.
SkinPieceRects skinPieceRects(const QSize& button, int leftWidth, int rightWidth);

}  // namespace velmora::core
