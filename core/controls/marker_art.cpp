#include "core/controls/drawn_art.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::core::detail {

QImage listExclusionMarker() {
  QImage image = transparentCanvas(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A red disc with a white bar: "left out", as a no-entry sign.
  p.setPen(QPen(QColor(0x8c, 0x1c, 0x1c), 1));
  p.setBrush(QColor(0xd9, 0x36, 0x2b));
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 7, 8, 2.5));
  return image;
}

QImage newAddressPin() {
  QImage image = transparentCanvas(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A pin stuck in at an angle: an orange head on a grey needle.
  p.setPen(QPen(kArtGrey, 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7, 9), QPointF(2, 14));
  p.setPen(QPen(kArtOrange.darker(130), 1));
  p.setBrush(kArtOrange);
  p.drawEllipse(QRectF(6, 2, 8, 8));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(8, 4, 2.5, 2.5));
  return image;
}

}  // namespace velmora::core::detail
