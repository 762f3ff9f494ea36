#include "core/controls/drawn_art.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::core::detail {

namespace {

class ArtPainter : public QPainter {
 public:
  explicit ArtPainter(QImage* image) : QPainter(image) { setRenderHint(QPainter::Antialiasing); }
};

QPen outline(const QColor& colour, qreal width = 1.5) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A telephone handset lying in the box.
void drawPhone(QPainter& p, const QRectF& box) {
  QPainterPath handset;
  const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
  handset.moveTo(l + w * 0.05, t + h * 0.55);
  handset.cubicTo(l + w * 0.05, t + h * 0.05, l + w * 0.95, t + h * 0.05, l + w * 0.95, t + h * 0.55);
  handset.lineTo(l + w * 0.72, t + h * 0.70);
  handset.lineTo(l + w * 0.66, t + h * 0.48);
  handset.cubicTo(l + w * 0.55, t + h * 0.40, l + w * 0.45, t + h * 0.40, l + w * 0.34, t + h * 0.48);
  handset.lineTo(l + w * 0.28, t + h * 0.70);
  handset.closeSubpath();
  p.setPen(outline(kArtDarkBlue));
  p.setBrush(kArtBlue);
  p.drawPath(handset);
  p.setBrush(kArtLightBlue);
  p.drawRoundedRect(QRectF(l + w * 0.22, t + h * 0.66, w * 0.56, h * 0.30), 3, 3);
}

void drawClock(QPainter& p, const QPointF& centre, qreal radius) {
  p.setPen(outline(kArtDarkBlue));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius, radius);
  p.setPen(outline(kArtOrange, 1.5));
  p.drawLine(centre, centre + QPointF(0, -radius * 0.7));
  p.drawLine(centre, centre + QPointF(radius * 0.55, 0));
}

void drawCar(QPainter& p, const QRectF& box) {
  const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
  QPainterPath body;
  body.moveTo(l, t + h * 0.75);
  body.lineTo(l, t + h * 0.50);
  body.lineTo(l + w * 0.20, t + h * 0.45);
  body.lineTo(l + w * 0.32, t + h * 0.15);
  body.lineTo(l + w * 0.70, t + h * 0.15);
  body.lineTo(l + w * 0.85, t + h * 0.45);
  body.lineTo(l + w, t + h * 0.52);
  body.lineTo(l + w, t + h * 0.75);
  body.closeSubpath();
  p.setPen(outline(kArtDarkBlue));
  p.setBrush(kArtBlue);
  p.drawPath(body);
  p.setBrush(kArtLightBlue);
  p.drawRect(QRectF(l + w * 0.36, t + h * 0.22, w * 0.30, h * 0.22));
  p.setBrush(kArtDarkBlue);
  for (const qreal x : {0.25, 0.75}) p.drawEllipse(QPointF(l + w * x, t + h * 0.78), h * 0.14, h * 0.14);
}

void drawPerson(QPainter& p, const QPointF& head, qreal size, const QColor& fill) {
  p.setPen(outline(kArtDarkBlue, 1.2));
  p.setBrush(fill);
  p.drawEllipse(head, size * 0.22, size * 0.22);
  p.drawChord(QRectF(head.x() - size * 0.42, head.y() + size * 0.26, size * 0.84, size * 0.9), 0, 180 * 16);
}

void drawMeeting(QPainter& p, const QRectF& box) {
  const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
  drawPerson(p, QPointF(l + w * 0.25, t + h * 0.25), h * 0.8, kArtLightBlue);
  drawPerson(p, QPointF(l + w * 0.75, t + h * 0.25), h * 0.8, kArtLightBlue);
  p.setPen(outline(kArtDarkBlue));
  p.setBrush(kArtOrange);
  p.drawRoundedRect(QRectF(l + w * 0.05, t + h * 0.66, w * 0.9, h * 0.16), 2, 2);
}

void drawTask(QPainter& p, const QRectF& box) {
  const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
  p.setPen(outline(kArtDarkBlue));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(l + w * 0.15, t + h * 0.08, w * 0.7, h * 0.88), 2, 2);
  p.setBrush(kArtGrey);
  p.drawRect(QRectF(l + w * 0.35, t, w * 0.3, h * 0.14));
  p.setPen(outline(kArtBlue));
  for (const qreal y : {0.38, 0.58, 0.78})
    p.drawLine(QPointF(l + w * 0.42, t + h * y), QPointF(l + w * 0.75, t + h * y));
  p.setPen(outline(kArtOrange, 2));
  p.drawPolyline(QPolygonF() << QPointF(l + w * 0.22, t + h * 0.38) << QPointF(l + w * 0.28, t + h * 0.44)
                             << QPointF(l + w * 0.36, t + h * 0.30));
}

void drawCake(QPainter& p, const QRectF& box) {
  const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
  p.setPen(outline(kArtDarkBlue));
  p.setBrush(kArtLightBlue);
  p.drawRoundedRect(QRectF(l + w * 0.1, t + h * 0.5, w * 0.8, h * 0.45), 2, 2);
  p.setBrush(kArtOrange);
  p.drawRect(QRectF(l + w * 0.1, t + h * 0.62, w * 0.8, h * 0.1));
  p.setPen(outline(kArtBlue, 2));
  for (const qreal x : {0.3, 0.5, 0.7}) p.drawLine(QPointF(l + w * x, t + h * 0.48), QPointF(l + w * x, t + h * 0.28));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xc1, 0x07));
  for (const qreal x : {0.3, 0.5, 0.7}) p.drawEllipse(QPointF(l + w * x, t + h * 0.2), w * 0.05, h * 0.08);
}

// The square in the middle of a 45 x 32 symbol where the drawing goes.
const QRectF kSymbolBox(8.5, 2, 28, 28);

}  // namespace

QImage reminderBell(bool highlighted) {
  QImage image = transparentCanvas(24, 24);
  ArtPainter p(&image);
  QPainterPath bell;
  bell.moveTo(4, 18);
  bell.cubicTo(7, 15, 6, 5, 12, 4);
  bell.cubicTo(18, 5, 17, 15, 20, 18);
  bell.closeSubpath();
  p.setPen(outline(kArtDarkBlue));
  p.setBrush(highlighted ? kArtOrange : kArtLightBlue);
  p.drawPath(bell);
  p.drawEllipse(QPointF(12, 20), 2, 2);
  if (highlighted) {
    p.setPen(outline(kArtOrange, 1.5));
    p.drawLine(QPointF(1, 8), QPointF(3, 9));
    p.drawLine(QPointF(23, 8), QPointF(21, 9));
  }
  return image;
}

QImage contactPeople(bool highlighted) {
  QImage image = transparentCanvas(24, 24);
  ArtPainter p(&image);
  drawPerson(p, QPointF(15.5, 7), 14, highlighted ? kArtOrange.lighter(130) : kArtLightBlue);
  drawPerson(p, QPointF(8.5, 9), 14, highlighted ? kArtOrange : kArtBlue);
  return image;
}

QImage appointmentSymbol(int kind) {
  QImage image = transparentCanvas(45, 32);
  ArtPainter p(&image);
  switch (kind) {
    case 0:
      drawPhone(p, kSymbolBox);
      drawClock(p, QPointF(34, 9), 7);
      break;
    case 1:
    case 3: drawCar(p, kSymbolBox); break;
    case 2: drawPhone(p, kSymbolBox); break;
    case 4: drawMeeting(p, kSymbolBox); break;
    case 5: drawTask(p, kSymbolBox); break;
    case 6: drawCake(p, kSymbolBox); break;
    default: break;
  }
  return image;
}

}  // namespace velmora::core::detail
