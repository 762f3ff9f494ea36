/*
 * Paints the telephony pictures at run time, so no image files are needed. The party kinds, the
 * unknown party, the tick and cross and the telephone sign in the call header all come from
 * badge(), which differs only in colour, character and size.
 */
#include "contacts/telephonydialogs/telephony_pictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmora::contacts {

namespace {

// A round badge with one letter: simple, readable at list-icon size.
QPixmap badge(const QColor& colour, const QString& letter, int size) {
  QPixmap picture(size, size);
  // A new pixmap has undefined contents; without this the corners around the circle would show
  // them.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  // The one-pixel inset keeps the smoothed edge inside the picture: size 32 gives a circle 30
  // wide.
  painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  QFont font = painter.font();
  font.setBold(true);
  // Integer arithmetic rounds down: size 32 gives 19 pixels, size 16 gives 9.
  font.setPixelSize(size * 6 / 10);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(picture.rect(), Qt::AlignCenter, letter);
  return picture;
}

}  // namespace

QPixmap partyKindPicture(desk::TAdressTyp kind, int size) {
  switch (kind) {
    case desk::TAdressTyp::atxCorp: return badge(QColor(0x2e, 0x6d, 0xb4), QStringLiteral("F"), size);
    case desk::TAdressTyp::atxMan: return badge(QColor(0x3a, 0x8f, 0x4c), QStringLiteral("H"), size);
    case desk::TAdressTyp::atxWoMan: return badge(QColor(0xb4, 0x3e, 0x8f), QStringLiteral("D"), size);
  }
  // Reached by a kind outside the three cases above.
  return unknownPartyPicture(size);
}

QPixmap unknownPartyPicture(int size) { return badge(QColor(0x80, 0x80, 0x80), QStringLiteral("?"), size); }

QPixmap callHeaderPicture(int width, int height, const QString& title) {
  QPixmap picture(width, height);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, width, 0);
  gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
  gradient.setColorAt(1, QColor(0x6f, 0xa3, 0xdc));
  painter.fillRect(picture.rect(), gradient);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPixmap(8, (height - 32) / 2, badge(QColor(0xf0, 0xa0, 0x20), QStringLiteral("\u260e"), 32));
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(height * 4 / 10);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // The text starts at 48, which is the badge's 8 + 32 plus a gap of 8, and the width less 56
  // leaves 8 free on the right.
  painter.drawText(QRect(48, 0, width - 56, height), Qt::AlignVCenter | Qt::AlignLeft, title);
  return picture;
}

QIcon supportedIcon(bool supported) {
  return QIcon(supported ? badge(QColor(0x3a, 0x8f, 0x4c), QStringLiteral("\u2713"), 16)
                         : badge(QColor(0xc0, 0x30, 0x30), QStringLiteral("\u2717"), 16));
}

}  // namespace velmora::contacts
