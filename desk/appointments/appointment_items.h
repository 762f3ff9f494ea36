#pragma once

#include <QList>
#include <QString>

class QDate;
class QTreeWidget;
class QTreeWidgetItem;

// The rules both appointment lists (the main window's and the overdue
// dialog's) share: which rows a command works on and how several
// appointments are moved.
namespace velmora::desk {

class AppointmentServices;

int appointmentIdOf(const QTreeWidgetItem* item);
int addressIdOf(const QTreeWidgetItem* item);

// The selected rows in list order (the current row first when it is
// selected, then the others as the list shows them).
QList<QTreeWidgetItem*> selectedAppointments(const QTreeWidget& list);
QList<int> selectedAppointmentIds(const QTreeWidget& list);
// The appointment ids of every row the list shows.
QList<int> shownAppointmentIds(const QTreeWidget& list);

// Moves the appointments one by one to the date; at the first refused move
// the warning is shown and the rest stays where it is. True when all moved.
bool moveAppointments(AppointmentServices& services, const QList<int>& appointmentIds, const QDate& date);

// "Möchtest Du %d Termine löschen?" and its kin, filled with the count.
QString countQuestion(const char* pattern, int count);

}  // namespace velmora::desk
