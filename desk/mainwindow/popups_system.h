#pragma once

#include <QObject>

class QMenu;

// The popup menus of the main window's appointment page: pop_trm_lst1 on
// the appointment list (with the F-key views, also reachable from anywhere
// in the window) and pop_nem, the pending reminders below the reminder
// button. Both are menus of the window, found by their names.
namespace velmora::desk {

class AppointmentPage;
class Tfrm_kdr1;

class Tpopups_system : public QObject {
  Q_OBJECT

 public:
  Tpopups_system(Tfrm_kdr1& window, AppointmentPage& page);

  QMenu* pop_trm_lst1 = nullptr;
  QMenu* pop_nem = nullptr;

 public Q_SLOTS:
  // On opening: "Löschen" reads "Erledigt" while AppProtocol is on; "Neu"
  // follows the window's "Neuer Termin".
  void pop_trm_lst1Popup();

 private:
  Tfrm_kdr1& window_;
};

}  // namespace velmora::desk
