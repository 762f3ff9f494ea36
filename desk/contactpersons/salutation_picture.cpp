/*
 * Chooses the header picture of a contact person: the stored one if the picture store has it, else
 * a 48 by 48 figure painted on the spot.
 */
#include "desk/contactpersons/salutation_picture.h"

#include "core/forms/software_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::desk {

namespace {

// A head and shoulders in the salutation's colour on a light disc.
QPixmap drawnFigure(bool miss) {
  constexpr int kSize = 48;
  QPixmap picture(kSize, kSize);
  // A new pixmap starts with undefined content; this keeps the corners outside the disc
  // transparent.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xee, 0xf1, 0xf6));
  painter.drawEllipse(0, 0, kSize, kSize);
  const QColor figure = miss ? QColor(0xc0, 0x4f, 0x7a) : QColor(0x3b, 0x6e, 0xa8);
  painter.setBrush(figure);
  QPainterPath shoulders;
  shoulders.addRoundedRect(QRectF(9, 30, 30, 22), 12, 12);
  // The shoulders reach from y 30 to 52, past the 48-pixel edge, so the clip cuts them along the
  // disc's curve.
  painter.setClipPath([] {
    QPainterPath disc;
    disc.addEllipse(0, 0, kSize, kSize);
    return disc;
  }());
  painter.drawPath(shoulders);
  painter.drawEllipse(QRectF(15, 8, 18, 19));
  if (miss) {
    // Longer hair at the sides of the head.
    painter.drawRoundedRect(QRectF(12, 12, 24, 16), 7, 7);
    // The hair has just covered the head, so a smaller face goes on top of it.
    painter.setBrush(QColor(0xf3, 0xd9, 0xc4));
    painter.drawEllipse(QRectF(17, 11, 14, 15));
  }
  return picture;
}

}  // namespace

QPixmap salutationPicture(bool miss) {
  const QPixmap stored = core::softwarePicture(miss ? QStringLiteral("miss") : QStringLiteral("mr"));
  return stored.isNull() ? drawnFigure(miss) : stored;
}

}  // namespace velmora::desk
