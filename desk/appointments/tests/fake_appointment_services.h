/*
 * Replaces the appointment manager with data in public members that a test fills beforehand and
 * reads back afterwards. Deleting and moving change rows but not the tree, so a change becomes
 * visible only with the next loadList. overdueQuery is the only filter: beginOverdue and
 * buildOverdue switch it on, endOverdue switches it off. Many other methods just append a short
 * text with their arguments to calls, such as "openList 7", for a test to look up.
 */
#pragma once

#include "desk/appointments/appointment_services.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>

#include <vector>

// Appointment services over plain rows, for driving the appointment page and
// the overdue dialog: the "query" is a predicate over the rows, loadList fills
// the current list view from it the way the appointment manager does, and
// every change is recorded.
namespace velmora::desk::testing {

// A row left without a date counts as overdue, because a null QDate compares as earlier than a
// valid one.
struct FakeAppointment {
  int id = 0;
  int addressId = 0;
  QDate date;
  QString subject;
};

class FakeAppointmentServices : public AppointmentServices {
 public:
  std::vector<FakeAppointment> rows;
  std::vector<FakeAppointment> assigned;  // the reminders
  QSet<int> refuseMove;                   // ids whose move fails
  QSet<int> missingAddresses;
  bool loading = false;
  bool dateChosen = true;
  QDate chosenDate = QDate(2026, 3, 2);
  bool overdueQuery = false;  // the current query selects past rows
  QStringList calls;
  QList<int> moved;
  // Deletions are logged by the way they came in, one id at a time here and as a whole list in
  // deletedByKeys, so a test can tell which service method was used.
  QList<int> deletedEngaging;
  QList<int> deletedByKeys;
  std::vector<DueList> dueLists;
  std::vector<AppointmentUser> workers = {{1, QStringLiteral("Anna Berg")}, {2, QStringLiteral("Bernd Kurz")}};

  QTreeWidget* list = nullptr;

  void setListView(QTreeWidget* view) override { list = view; }
  QTreeWidget* listView() const override { return list; }
  bool isLoading() const override { return loading; }
  void stopLoading() override { calls << QStringLiteral("stop"); }
  // -1 means that no list view is set, as opposed to 0 for an empty one.
  int lastCount() const override { return list ? list->topLevelItemCount() : -1; }
  void showToday() override { calls << QStringLiteral("today"); }
  void showTodayTomorrow() override { calls << QStringLiteral("todayTomorrow"); }
  void showWeek() override { calls << QStringLiteral("week"); }
  void showMonth(int month, int year) override { calls << QStringLiteral("month %1.%2").arg(month).arg(year); }
  void showOverdue() override { calls << QStringLiteral("overdue"); }
  bool chooseView(QWidget*) override {
    calls << QStringLiteral("choose");
    return true;
  }
  void prepareToday() override { calls << QStringLiteral("prepareToday"); }
  void setUser(int id) override { calls << QStringLiteral("user %1").arg(id); }
  void refresh() override {
    calls << QStringLiteral("refresh");
    loadList(true);
  }
  void keepPosition() override { calls << QStringLiteral("keep"); }
  void loadList(bool) override {
    if (list == nullptr) return;
    list->clear();
    for (const FakeAppointment& row : rows) {
      // Today's appointments are not overdue yet: a row dated yesterday stays, one dated today is
      // skipped.
      if (overdueQuery && row.date >= QDate::currentDate()) continue;
      auto* item = new QTreeWidgetItem(
          list, {QString(), row.date.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("-----"),
                 QStringLiteral("Firma %1").arg(row.addressId), row.subject});
      // Column 0 carries both keys, the address in UserRole and the appointment in the role after
      // it. A row with id 3 and address 12 stores 12 first, then 3.
      item->setData(0, Qt::UserRole, row.addressId);
      item->setData(0, Qt::UserRole + 1, row.id);
    }
  }
  // Counts with the same date test that loadList filters by, so the result matches the rows a
  // following loadList shows. It does not fill the list itself.
  int beginOverdue() override {
    calls << QStringLiteral("beginOverdue");
    overdueQuery = true;
    int count = 0;
    for (const FakeAppointment& row : rows) count += row.date < QDate::currentDate() ? 1 : 0;
    return count;
  }
  void buildOverdue() override {
    calls << QStringLiteral("buildOverdue");
    overdueQuery = true;
  }
  void endOverdue() override {
    calls << QStringLiteral("endOverdue");
    overdueQuery = false;
  }
  std::vector<DueList> dueAddressLists() override { return dueLists; }
  void openAddressList(int id) override { calls << QStringLiteral("openList %1").arg(id); }
  // A refused id returns before anything is recorded, so moved holds successful moves only. An id
  // without a row is still recorded and reported as moved.
  bool moveAppointment(int id, const QDate& date) override {
    if (refuseMove.contains(id)) return false;
    moved << id;
    for (FakeAppointment& row : rows)
      if (row.id == id) row.date = date;
    return true;
  }
  // The date is written even when dateChosen is false, so a caller has to go by the return value.
  bool askNewDate(QDate& date, QWidget*) override {
    date = chosenDate;
    return dateChosen;
  }
  void remove(int id) {
    std::erase_if(rows, [id](const FakeAppointment& row) { return row.id == id; });
  }
  void deleteEngaging(int id) override {
    deletedEngaging << id;
    remove(id);
  }
  void deleteAppointments(const QList<int>& ids) override {
    deletedByKeys << ids;
    for (const int id : ids) remove(id);
  }
  AddressLookup locateAddress(int addressId, bool reread) override {
    calls << QStringLiteral("locate %1%2").arg(addressId).arg(reread ? QStringLiteral(" reread") : QString());
    return missingAddresses.contains(addressId) ? AddressLookup::NotFound : AddressLookup::Company;
  }
  bool locateAppointment(int id) override {
    for (const FakeAppointment& row : rows)
      if (row.id == id) return true;
    for (const FakeAppointment& row : assigned)
      if (row.id == id) return true;
    return false;
  }
  void showAppointments(bool isNew, bool editCurrent, bool cancelEnabled, int apId) override {
    // The flags are written as 1 or 0, for example "form 1 0 1 5" for a call with true, false,
    // true and 5.
    calls << QStringLiteral("form %1 %2 %3 %4").arg(isNew).arg(editCurrent).arg(cancelEnabled).arg(apId);
  }
  int fillReminderMenu(QMenu* menu, const std::function<void(QAction*)>& onClick) override {
    menu->clear();
    for (const FakeAppointment& row : assigned) {
      QAction* entry = menu->addAction(row.subject);
      entry->setData(QVariantList{row.id, row.addressId});
      // onClick is copied into the lambda because the reference may be gone when the entry is
      // triggered. With menu as context the connection ends when the menu is destroyed.
      QObject::connect(entry, &QAction::triggered, menu, [onClick, entry] { onClick(entry); });
    }
    return static_cast<int>(assigned.size());
  }
  void storeUseOwnSymbols(bool on) override { calls << QStringLiteral("useOwn %1").arg(on); }
  std::vector<AppointmentUser> users() override { return workers; }
};

}  // namespace velmora::desk::testing
