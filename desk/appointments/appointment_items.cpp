#include "desk/appointments/appointment_items.h"

#include "desk/appointments/appointment_services.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QDate>
#include <QTreeWidget>

namespace velmora::desk {

int appointmentIdOf(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole + 1).toInt(); }
int addressIdOf(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); }

QList<QTreeWidgetItem*> selectedAppointments(const QTreeWidget& list) {
  QList<QTreeWidgetItem*> items;
  QTreeWidgetItem* current = list.currentItem();
  if (current != nullptr && current->isSelected()) items << current;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list.topLevelItem(i);
    if (item->isSelected() && item != current) items << item;
  }
  return items;
}

QList<int> selectedAppointmentIds(const QTreeWidget& list) {
  QList<int> ids;
  for (const QTreeWidgetItem* item : selectedAppointments(list)) ids << appointmentIdOf(item);
  return ids;
}

QList<int> shownAppointmentIds(const QTreeWidget& list) {
  QList<int> ids;
  for (int i = 0; i < list.topLevelItemCount(); ++i) ids << appointmentIdOf(list.topLevelItem(i));
  return ids;
}

bool moveAppointments(AppointmentServices& services, const QList<int>& appointmentIds, const QDate& date) {
  for (const int id : appointmentIds) {
    if (services.moveAppointment(id, date)) continue;
    ui::messageDlg(ui::translate("Ein Termin konnte nicht verlegt werden, da er evtl. durch einen anderen Benutzer "
                                 "geändert wurde. Der Vorgang wird abgebrochen und die Termine werden neu "
                                 "aktualisiert."),
                   ui::MessageKind::Warning, ui::Button::Ok);
    return false;
  }
  return true;
}

QString countQuestion(const char* pattern, int count) {
  return ui::translate(pattern).replace(QStringLiteral("%d"), QString::number(count));
}

}  // namespace velmora::desk
