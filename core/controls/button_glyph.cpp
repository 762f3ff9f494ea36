#include "core/controls/button_glyph.h"

#include <QBitmap>
#include <QImage>

namespace velmora::core {

namespace {

constexpr int kMaxGlyphs = 4;

QPixmap withTransparentColour(const QPixmap& glyph) {
  if (glyph.hasAlphaChannel()) return glyph;
  const QImage image = glyph.toImage();
  QPixmap result = glyph;
  result.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
  return result;
}

// Grey, lighter and half transparent: a glyph that cannot be clicked.
QPixmap greyed(const QPixmap& glyph) {
  QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 5);
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

int glyphCountOf(const QPixmap& glyph) {
  if (glyph.isNull() || glyph.width() % glyph.height() != 0) return 1;
  const int count = glyph.width() / glyph.height();
  return count >= 1 && count <= kMaxGlyphs ? count : 1;
}

QPixmap glyphForState(const QPixmap& glyph, int numGlyphs, TButtonState state) {
  if (glyph.isNull()) return QPixmap();
  numGlyphs = qBound(1, numGlyphs, kMaxGlyphs);
  const bool ownImage = static_cast<int>(state) < numGlyphs;
  const int index = ownImage ? static_cast<int>(state) : 0;
  const int width = glyph.width() / numGlyphs;
  const QPixmap image = withTransparentColour(glyph.copy(index * width, 0, width, glyph.height()));
  return state == bsDisabled && !ownImage ? greyed(image) : image;
}

}  // namespace velmora::core
