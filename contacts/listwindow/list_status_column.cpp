/*
 * Turns a status number into a picture and a tooltip text. Both know only 1 and 2; other numbers
 * give a null pixmap and an empty string, which ListGridModel passes on as no value.
 */
#include "contacts/listwindow/list_status_column.h"

#include "core/controls/icon_holder.h"

namespace velmora::contacts {

namespace {

QString pictureName(int status) {
  switch (status) {
    case 1: return QStringLiteral("A.bmp");
    case 2: return QStringLiteral("N.bmp");
    default: return {};
  }
}

}  // namespace

QPixmap statusPicture(int status) {
  const QString name = pictureName(status);
  const core::TIconHolder* holder = core::IconHolder();
  // The holder is asked only when it exists and the status has a picture name.
  return name.isEmpty() || !holder ? QPixmap() : holder->GetPicture(name);
}

QString statusDescription(int status) {
  switch (status) {
    case 1: return QStringLiteral("Für Listen deaktiviert");
    case 2: return QStringLiteral("Neue Adresse");
    default: return {};
  }
}

}  // namespace velmora::contacts
