#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QTreeWidget;
class QWidget;

// What the main window's appointment page, its popups and the overdue dialog
// need of the appointment manager, the appointment form and the appointment
// records. The desk cannot reach the contacts layer that brings them; the
// program registers its implementation, tests their own.
//
// Items of the lists the manager fills: column 0 the kind symbol, columns
// 1 ... 4 date, time or "-----", address name, subject; data(0, UserRole) the
// address id, data(0, UserRole + 1) the appointment id (TERMIN_UD).
namespace velmora::desk {

struct AppointmentUser {
  int id = 0;       // MITARBEITER_ID
  QString caption;  // MitarbeiterInfo
};

// Where the address of an appointment stands after it was looked up.
enum class AddressLookup { NotFound, Person, Company };

class AppointmentServices {
 public:
  virtual ~AppointmentServices() = default;

  // The manager's list view; the window hands its appointment list or the
  // overdue dialog's list.
  virtual void setListView(QTreeWidget* list) = 0;
  virtual QTreeWidget* listView() const = 0;
  // A load runs in the worker (IsRunning); StopRefresh ends it.
  virtual bool isLoading() const = 0;
  virtual void stopLoading() = 0;
  // LastCount (-1: none).
  virtual int lastCount() const = 0;

  // The views: each sets the manager's range and shows it.
  virtual void showToday() = 0;
  virtual void showTodayTomorrow() = 0;
  virtual void showWeek() = 0;
  virtual void showMonth(int month, int year) = 0;
  virtual void showOverdue() = 0;
  // "Terminansicht": the range choice; false when cancelled.
  virtual bool chooseView(QWidget* parent) = 0;
  // Today's range with its SQL built, nothing loaded yet.
  virtual void prepareToday() = 0;

  // The user whose appointments the list shows.
  virtual void setUser(int userId) = 0;
  virtual void refresh() = 0;
  virtual void keepPosition() = 0;
  virtual void loadList(bool clear) = 0;

  // The overdue check: the current SQL is kept and the overdue SQL of the
  // current user opened; the number of overdue appointments.
  virtual int beginOverdue() = 0;
  // Rebuilds the overdue SQL (the list is then loaded by loadList).
  virtual void buildOverdue() = 0;
  // The kept SQL back.
  virtual void endOverdue() = 0;
  // The due address lists as display lines with their AKTION_ID.
  struct DueList {
    int aktionId = 0;
    QString line;
  };
  virtual std::vector<DueList> dueAddressLists() = 0;
  virtual void openAddressList(int aktionId) = 0;

  // The appointment records.
  virtual bool moveAppointment(int appointmentId, const QDate& newDate) = 0;
  virtual bool askNewDate(QDate& newDate, QWidget* parent) = 0;
  // Records a contact first while AppProtocol is on.
  virtual void deleteEngaging(int appointmentId) = 0;
  // Deletes without contacts and without birthday questions.
  virtual void deleteAppointments(const QList<int>& appointmentIds) = 0;

  // Positions the address dataset on the address; with reread the data are
  // read again once when it is missing.
  virtual AddressLookup locateAddress(int addressId, bool reread) = 0;
  // Positions the appointment records on the appointment of the current
  // address (contact persons and appointments of the address loaded); false
  // when it is gone.
  virtual bool locateAppointment(int appointmentId) = 0;
  // The appointment form (New, EditCurrent, CancelEnabled, ApId).
  virtual void showAppointments(bool isNew, bool editCurrent, bool cancelEnabled, int apId) = 0;

  // The reminders: fills the menu with the appointments other users gave the
  // current user and not yet opened (item data: {TERMIN_UD, address id});
  // the number of entries.
  virtual int fillReminderMenu(QMenu* menu, const std::function<void(QAction*)>& onClick) = 0;

  // Sets and saves the option UseOwnSymbols.
  virtual void storeUseOwnSymbols(bool on) = 0;

  // The users of the user box, in table order.
  virtual std::vector<AppointmentUser> users() = 0;
};

}  // namespace velmora::desk
