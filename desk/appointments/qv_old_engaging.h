#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// "Startdialog": the overdue appointments of the user and the address lists
// that still hold new addresses, shown after the login. The appointment
// manager fills old_englist while the dialog runs; the dialog deletes or
// moves what it shows and opens a due list.
namespace velmora::desk {

class AppointmentServices;

class Tqv_old_engaging : public QDialog {
  Q_OBJECT

 public:
  Tqv_old_engaging(AppointmentServices& services, QWidget* parent = nullptr);
  ~Tqv_old_engaging() override;

  // Sets pages, buttons and BtnControl for the number of overdue
  // appointments (steps 1 to 3 of ShowOverdueAppointments).
  void prepare(int Count);
  // One line per due address list, carrying its AKTION_ID.
  void addDueList(int aktionId, const QString& line);

  QTabWidget* TabTermine = nullptr;
  QTabWidget* TabAktionListen = nullptr;
  QTreeWidget* old_englist = nullptr;
  QListWidget* AktionsListe = nullptr;
  QPushButton* btn_alldel = nullptr;
  QPushButton* btn_del = nullptr;
  QPushButton* btn_move = nullptr;
  QPushButton* btn_showlist = nullptr;
  QPushButton* BtnControl = nullptr;

 public Q_SLOTS:
  void BtnControlClick();
  void btn_alldelClick();
  void btn_delClick();
  void btn_moveClick();
  void btn_showlistClick();
  void AktionsListeLinkClick(QListWidgetItem* item);

 private:
  void updateButtons();
  void reload();
  void showAppointmentButtons(bool shown);
  void openList(int aktionId);

  AppointmentServices& services_;
};

// The desktop helpers of the dialog: the dialog is made (not shown) for the
// manager to load into; ShowOverdueAppointments shows it modally and frees it.
Tqv_old_engaging* CreateOverdueAppointmentsView(AppointmentServices& services, QWidget* parent = nullptr);
void ShowOverdueAppointments(Tqv_old_engaging* view, int Count);

}  // namespace velmora::desk
