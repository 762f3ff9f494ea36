#include "core/controls/drawn_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velmora::core::detail {

namespace {

// The program's mark: a rounded square with a white "V" and an orange dot.
void drawLogoMark(QPainter& p, const QRectF& box) {
  const qreal s = box.width();
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, kArtBlue.lighter(115));
  fill.setColorAt(1, kArtDarkBlue);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(box, s * 0.18, s * 0.18);

  QPainterPath v;
  v.moveTo(box.left() + s * 0.22, box.top() + s * 0.26);
  v.lineTo(box.left() + s * 0.50, box.top() + s * 0.76);
  v.lineTo(box.left() + s * 0.78, box.top() + s * 0.26);
  p.setPen(QPen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(v);

  p.setPen(Qt::NoPen);
  p.setBrush(kArtOrange);
  p.drawEllipse(QPointF(box.left() + s * 0.78, box.top() + s * 0.74), s * 0.08, s * 0.08);
}

QImage opaqueCanvas(int width, int height, const QColor& top, const QColor& bottom) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient fill(0, 0, 0, height);
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  p.fillRect(image.rect(), fill);
  return image;
}

// A splitter bar: a light face, a darker line on both long sides and a row
// of grip dots in the middle.
QImage splitter(bool horizontal, bool arrows) {
  const int length = 100;
  const int thickness = 9;
  QImage image = horizontal ? opaqueCanvas(length, thickness, kArtLightBlue, kArtLightBlue.darker(108))
                            : opaqueCanvas(thickness, length, kArtLightBlue, kArtLightBlue);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(kArtGrey);
  if (horizontal) {
    p.drawLine(0, 0, length - 1, 0);
    p.drawLine(0, thickness - 1, length - 1, thickness - 1);
  } else {
    p.drawLine(0, 0, 0, length - 1);
    p.drawLine(thickness - 1, 0, thickness - 1, length - 1);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kArtDarkBlue);
  for (int i = -2; i <= 2; ++i) {
    const QPointF centre =
        horizontal ? QPointF(length / 2.0 + i * 6, thickness / 2.0) : QPointF(thickness / 2.0, length / 2.0 + i * 6);
    p.drawEllipse(centre, 1.2, 1.2);
  }
  if (arrows) {
    for (const qreal y : {12.0, length - 12.0}) {
      QPolygonF arrow;
      arrow << QPointF(2, y - 3) << QPointF(7, y) << QPointF(2, y + 3);
      p.drawPolygon(arrow);
    }
  }
  return image;
}

}  // namespace

QImage transparentCanvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage dialogLogo() {
  QImage image = transparentCanvas(64, 64);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  drawLogoMark(p, QRectF(4, 4, 56, 56));
  return image;
}

QImage splashPicture() {
  QImage image = opaqueCanvas(400, 250, kArtBlue, kArtDarkBlue);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawLogoMark(p, QRectF(36, 77, 96, 96));
  QFont name;
  name.setPixelSize(48);
  name.setBold(true);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRectF(150, 70, 240, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
  QFont tagline;
  tagline.setPixelSize(16);
  p.setFont(tagline);
  p.setPen(kArtLightBlue);
  p.drawText(QRectF(152, 134, 240, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CRM"));
  p.fillRect(QRectF(0, 238, 400, 12), kArtOrange);
  return image;
}

QImage desktopPicture() {
  QImage image = opaqueCanvas(320, 240, QColor(0xf4, 0xf7, 0xfb), kArtLightBlue);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(0.12);
  drawLogoMark(p, QRectF(100, 60, 120, 120));
  return image;
}

QImage assistantPicture() {
  QImage image = transparentCanvas(48, 48);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A light bulb: glass, socket and a few rays.
  p.setPen(QPen(kArtDarkBlue, 2));
  p.setBrush(QColor(0xff, 0xe0, 0x82));
  p.drawEllipse(QRectF(13, 6, 22, 22));
  p.setBrush(kArtGrey);
  p.drawRoundedRect(QRectF(18, 28, 12, 10), 2, 2);
  p.drawLine(QPointF(20, 41), QPointF(28, 41));
  p.setPen(QPen(kArtOrange, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 10), QPointF(10, 12));
  p.drawLine(QPointF(42, 10), QPointF(38, 12));
  p.drawLine(QPointF(24, 1), QPointF(24, 3));
  return image;
}

QImage horizontalSplitter() { return splitter(true, false); }
QImage verticalSplitter() { return splitter(false, false); }
QImage verticalSplitterGrip() { return splitter(false, true); }

}  // namespace velmora::core::detail
