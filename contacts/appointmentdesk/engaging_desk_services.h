#pragma once

#include "contacts/appointments/engaging_managing.h"
#include "desk/appointments/appointment_services.h"

#include <functional>

namespace velmora::contacts {

class TvmAppointmentManagement;

// The main window's appointment page over the window's one appointment
// manager, the appointment records of TDATA and the appointment form.
class EngagingDeskServices : public desk::AppointmentServices {
 public:
  // management gives the window's appointment records (deleting, marking done).
  EngagingDeskServices(TEngagingManaging& manager, std::function<TvmAppointmentManagement&()> management);

  void setListView(QTreeWidget* list) override { manager_.setListView(list); }
  QTreeWidget* listView() const override { return manager_.ListView(); }
  bool isLoading() const override { return manager_.IsRunning(); }
  void stopLoading() override { manager_.StopRefresh(); }
  int lastCount() const override { return manager_.LastCount(); }

  void showToday() override { manager_.ShowRange(manager_.GetTodayRange()); }
  void showTodayTomorrow() override { manager_.ShowRange(manager_.GetTodayTomorrowRange()); }
  void showWeek() override { manager_.ShowRange(manager_.GetWeekRange()); }
  void showMonth(int month, int year) override;
  void showOverdue() override { manager_.ShowOverdue(); }
  bool chooseView(QWidget* parent) override;
  void prepareToday() override { manager_.BuildRangeSQL(manager_.GetTodayRange()); }

  void setUser(int userId) override { manager_.setUser(userId); }
  void refresh() override { manager_.Refresh(); }
  void keepPosition() override { manager_.KeepPosition(); }
  void loadList(bool clear) override { manager_.LoadList(clear); }

  int beginOverdue() override;
  void buildOverdue() override { manager_.BuildOverdueSQL(); }
  void endOverdue() override;
  // The action lists that hold addresses (an entry that could not be
  // counted carries -1), and showing one of them.
  std::vector<DueList> dueAddressLists() override;
  void openAddressList(int aktionId) override;

  bool moveAppointment(int appointmentId, const QDate& newDate) override;
  bool askNewDate(QDate& newDate, QWidget* parent) override;
  void deleteEngaging(int appointmentId) override;
  void deleteAppointments(const QList<int>& appointmentIds) override;
  desk::AddressLookup locateAddress(int addressId, bool reread) override;
  bool locateAppointment(int appointmentId) override;
  void showAppointments(bool isNew, bool editCurrent, bool cancelEnabled, int apId) override;
  int fillReminderMenu(QMenu* menu, const std::function<void(QAction*)>& onClick) override;
  void storeUseOwnSymbols(bool on) override;
  std::vector<desk::AppointmentUser> users() override;

  // The number of the current user's appointments dated before today.
  int countOverdue() const;

 private:
  // The statement of the view the manager shows, without loading it.
  void buildViewSql();

  TEngagingManaging& manager_;
  std::function<TvmAppointmentManagement&()> management_;
  TEView viewBeforeOverdue_ = TEView::evToday;
};

}  // namespace velmora::contacts
