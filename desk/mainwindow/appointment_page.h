#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QPushButton;
class QVBoxLayout;

// The appointment page of the main window ("Termin-Übersicht"): the list of
// the user's appointments for the chosen period with its buttons, the period
// and user boxes, the overdue check, the reminders and the kind symbols. The
// list is filled by the appointment manager behind AppointmentServices; until
// the program installs them the page's commands do nothing and its menu
// commands stay disabled.
namespace velmora::desk {

class AppointmentServices;
class Tfrm_kdr1;

class AppointmentPage : public QObject {
  Q_OBJECT

 public:
  // Puts the buttons below the window's list into the column.
  AppointmentPage(Tfrm_kdr1& window, QVBoxLayout* column);

  void setServices(AppointmentServices* services);
  AppointmentServices* services() const { return services_; }

  // The kind symbols by kind (ART 0 ... 6) the manager draws with.
  const QList<QIcon>& symbolImages() const { return symbolImages_; }

  QPushButton* btn_trm_edit = nullptr;
  QPushButton* btn_trm_move = nullptr;
  QPushButton* btn_trm_del = nullptr;
  QPushButton* btnengprint = nullptr;

 public Q_SLOTS:
  void list_engagingChange();
  void list_engagingDblClick();
  void btn_trm_editClick();
  void btn_trm_moveClick();
  void btn_trm_delClick();
  void trm_viewChange();
  void trm_workerexChange();
  void ShowCurrentMonth();
  void FillAppointmentUsers();
  // The overdue appointments and due lists; true when something was shown.
  bool ShowOverdueItems();
  void AlteTermineansehen1Click();
  // A reminder entry: data() = {TERMIN_UD, address id}.
  void ReminderItemClick(QAction* entry);
  // The reminder announcement of the session's event "EV_NEWENG".
  void NewAppointmentEvent();
  void ShowReminderButton(bool shown);
  void btn_netengClick();
  void LoadSymbols();
  void EditSymbols();
  // The F-key views of the popup: the period entry, then its change rule.
  void ShowView(int index);
  void NewAppointment();

 Q_SIGNALS:
  void symbolsChanged();

 private:
  void buildButtons(QVBoxLayout* column);
  void wire();
  void enableCommands();
  void updatePopup();
  bool openAppointment(int addressId, int appointmentId, bool cancelEnabled);
  QMenu* reminders() const;
  QMenu* popup() const;

  Tfrm_kdr1& window_;
  AppointmentServices* services_ = nullptr;
  QList<QIcon> symbolImages_;
};

}  // namespace velmora::desk
