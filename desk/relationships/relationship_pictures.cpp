/*
 * Paints the dialog's pictures at run time on a transparent square of 48 by 48 pixels, so no image
 * files are needed. relationshipPicture sets the pen and smoothing once and hands the painter to
 * one helper; the helpers use fixed coordinates that fit this size.
 */
#include "desk/relationships/relationship_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::desk {

namespace {

constexpr int kSize = 48;

void drawBuilding(QPainter& p) {
  p.setBrush(QColor(0x6f, 0x8f, 0xb8));
  p.drawRect(10, 8, 28, 36);
  p.setBrush(QColor(0xf4, 0xf4, 0xe0));
  // Windows start at x 14, 22 and 30 and at y 12, 19, 26 and 33. The door comes later because it
  // covers the foot of the lowest middle one.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) p.drawRect(14 + column * 8, 12 + row * 7, 4, 4);
  p.setBrush(QColor(0x4a, 0x5a, 0x70));
  p.drawRect(21, 36, 6, 8);
}

void drawFigure(QPainter& p, const QColor& colour) {
  p.setBrush(colour);
  p.drawEllipse(QPointF(24, 15), 7, 7);
  QPainterPath body;
  body.moveTo(10, 44);
  body.cubicTo(10, 26, 38, 26, 38, 44);
  body.closeSubpath();
  p.drawPath(body);
}

void drawCard(QPainter& p) {
  p.setBrush(QColor(0xfa, 0xf0, 0xc8));
  p.drawRoundedRect(6, 12, 36, 26, 3, 3);
  p.setPen(QPen(QColor(0x80, 0x70, 0x50), 2));
  // Each line ends 6 pixels earlier: at 36, 30 and 24.
  for (int line = 0; line < 3; ++line) p.drawLine(12, 20 + line * 6, 36 - line * 6, 20 + line * 6);
}

}  // namespace

QPixmap relationshipPicture(RelationshipPicture kind) {
  QPixmap picture(kSize, kSize);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  switch (kind) {
    case RelationshipPicture::Company: drawBuilding(p); break;
    case RelationshipPicture::Person: drawFigure(p, QColor(0x7a, 0xb0, 0x6a)); break;
    case RelationshipPicture::Address: drawCard(p); break;
    case RelationshipPicture::ContactPerson: drawFigure(p, QColor(0xd0, 0x90, 0x50)); break;
  }
  return picture;
}

}  // namespace velmora::desk
