/*
 * Paints the appointment icons at run time, each a rounded square with one bold character. One
 * helper draws a picture from colour, mark and style, and the list function supplies these in a
 * fixed order. That order is a contract, because the form picks standard pictures by index.
 */
#include "contacts/appointmentform/appointment_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace velmora::contacts {

namespace {

QIcon painted(const QColor& colour, const QString& mark, bool outlined) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Factor 150 divides the brightness by 1.5, so the border stands out from a fill of the same
  // colour.
  painter.setPen(QPen(colour.darker(150), 2));
  painter.setBrush(outlined ? QBrush(Qt::white) : QBrush(colour));
  // The margin of 2 leaves room for the pen: a 2 pixel line on the edge at 2 reaches out to 1,
  // still inside the 32 pixel pixmap.
  painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(17);
  painter.setFont(font);
  painter.setPen(outlined ? colour.darker(150) : QColor(Qt::white));
  painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, mark);
  return QIcon(pixmap);
}

}  // namespace

QList<QIcon> standardAppointmentPictures() {
  const QColor phone(0x3a, 0x87, 0x3a), outside(0x2f, 0x5f, 0xa8), office(0x8a, 0x5a, 0x1f), task(0xb0, 0x3a, 0x2e),
      birthday(0xc0, 0x3a, 0x9a), own(0x55, 0x55, 0x55);
  return {painted(phone, QStringLiteral("T"), false),     // 0 phone call at a time
          painted(outside, QStringLiteral("A"), true),    // 1 shown as outside
          painted(phone, QStringLiteral("T"), true),      // 2 phone call without time
          painted(outside, QStringLiteral("A"), false),   // 3 outside
          painted(office, QStringLiteral("K"), false),    // 4 customer comes to the office
          painted(task, QStringLiteral("!"), false),      // 5 task
          painted(birthday, QStringLiteral("G"), false),  // 6 birthday
          painted(own, QStringLiteral("1"), false),       // 7 to 9: the user's own kinds
          painted(own, QStringLiteral("2"), false),      painted(own, QStringLiteral("3"), false)};
}

}  // namespace velmora::contacts
