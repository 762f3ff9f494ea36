#include "core/controls/drawn_art.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmora::core::detail {

namespace {

constexpr int kSkinHeight = 36;

struct SkinColours {
  QColor border;
  QColor top;
  QColor bottom;
  QColor inner;  // the light (hot) or shaded (down) edge inside the border
};

const SkinColours kHot{QColor(0x7f, 0xa7, 0xd6), QColor(0xf2, 0xf7, 0xfd), QColor(0xc9, 0xdd, 0xf3),
                       QColor(0xfa, 0xfc, 0xff)};
const SkinColours kDown{QColor(0x4f, 0x7f, 0xbf), QColor(0xb4, 0xcc, 0xea), QColor(0x9d, 0xbb, 0xe0),
                        QColor(0x86, 0xa7, 0xd3)};

QLinearGradient bodyGradient(const SkinColours& c) {
  QLinearGradient gradient(0, 0, 0, kSkinHeight);
  gradient.setColorAt(0, c.top);
  gradient.setColorAt(1, c.bottom);
  return gradient;
}

// The middle: the gradient between a border row at the top and the bottom.
QImage body(int width, const SkinColours& c) {
  QImage image(width, kSkinHeight, QImage::Format_RGB888);
  QPainter p(&image);
  p.fillRect(image.rect(), bodyGradient(c));
  p.setPen(c.border);
  p.drawLine(0, 0, width - 1, 0);
  p.drawLine(0, kSkinHeight - 1, width - 1, kSkinHeight - 1);
  return image;
}

// An end piece: the border column on the outside, then the inner edge
// fading into the body.
QImage edge(int width, const SkinColours& c, bool left) {
  QImage image(width, kSkinHeight, QImage::Format_RGB888);
  QPainter p(&image);
  p.fillRect(image.rect(), bodyGradient(c));
  for (int column = 1; column < width; ++column) {
    const int x = left ? column : width - 1 - column;
    QColor shade = c.inner;
    shade.setAlphaF(1.0 - static_cast<double>(column - 1) / width);
    p.setPen(shade);
    p.drawLine(x, 1, x, kSkinHeight - 2);
  }
  p.setPen(c.border);
  const int outside = left ? 0 : width - 1;
  p.drawLine(outside, 0, outside, kSkinHeight - 1);
  p.drawLine(0, 0, width - 1, 0);
  p.drawLine(0, kSkinHeight - 1, width - 1, kSkinHeight - 1);
  return image;
}

}  // namespace

QImage hotSkinLeft() { return edge(2, kHot, true); }
QImage hotSkinBody() { return body(46, kHot); }
QImage hotSkinRight() { return edge(2, kHot, false); }
QImage downSkinLeft() { return edge(4, kDown, true); }
QImage downSkinBody() { return body(42, kDown); }
QImage downSkinRight() { return edge(4, kDown, false); }

}  // namespace velmora::core::detail
