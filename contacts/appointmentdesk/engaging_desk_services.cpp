/*
 * Carries out what the appointment page asks for, using the window's appointment manager, the data
 * module and the session. The manager holds the selected view, user and date range, and the
 * requests here set or read them before its SQL is built. The session and the data module are
 * looked up on each call and may be missing, in which case the answer is empty, zero or "not
 * found". An overdue check is a pair of calls: beginOverdue remembers the view and endOverdue
 * brings it back.
 */
#include "contacts/appointmentdesk/engaging_desk_services.h"

#include "contacts/addresslists/action_list_text.h"
#include "contacts/addresslists/adress_liste.h"
#include "contacts/appointmentform/show_appointments.h"
#include "contacts/appointments/delete_appointments.h"
#include "contacts/appointments/move_appointment.h"
#include "contacts/appointments/qd_engaging_option.h"
#include "contacts/appointments/qt_datechange.h"
#include "contacts/contactrows/record_management.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QMenu>

#include <exception>

namespace velmora::contacts {

// Only a reference to the manager is kept, so it must outlive this object. `management` is called
// anew for each deletion.
EngagingDeskServices::EngagingDeskServices(TEngagingManaging& manager,
                                           std::function<TvmAppointmentManagement&()> management)
    : manager_(manager), management_(std::move(management)) {}

// Month and year are set first because GetMonthRange works from them.
void EngagingDeskServices::showMonth(int month, int year) {
  manager_.setMonth(month);
  manager_.setYear(year);
  manager_.ShowRange(manager_.GetMonthRange());
}

bool EngagingDeskServices::chooseView(QWidget* parent) { return ShowAppointmentViewOptions(manager_, parent); }

// Counts the manager's user's appointments dated before today: one from yesterday counts, one from
// today does not. The join leaves out appointments whose address no longer exists. A failure is
// logged and gives 0, which the caller cannot tell from having no overdue appointments.
int EngagingDeskServices::countOverdue() const {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session == nullptr || !session->IBODatabase.connected()) return 0;
  try {
    db::TransactionOptions options;
    // The count runs in a read-only transaction of its own, apart from the session's work.
    options.readOnly = true;
    db::Transaction transaction(session->IBODatabase, options);
    db::Statement statement(transaction, QStringLiteral("SELECT COUNT(*) FROM TERMIN T, ADRESSE A "
                                                        "WHERE T.Adress_Idv = A.Adress_Id And T.Datum < :HEUTE "
                                                        "AND T.Inhaber = :INHABER"));
    statement.setParam(QStringLiteral("HEUTE"), QDate::currentDate());
    statement.setParam(QStringLiteral("INHABER"), manager_.User());
    db::Cursor cursor = statement.openCursor();
    // A cursor without a row counts as 0.
    const int count = cursor.fetch() ? cursor.value(0).toInt() : 0;
    transaction.commit();
    return count;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.ShowOverdueItems"));
    return 0;
  }
}

int EngagingDeskServices::beginOverdue() {
  // Read before the overdue SQL is built, as endOverdue needs the view that was selected until
  // now. There is room for one view only, so a second begin without an end replaces it.
  viewBeforeOverdue_ = manager_.SelectedView();
  manager_.BuildOverdueSQL();
  return countOverdue();
}

// The view is set back first because buildViewSql chooses by it. If the week was selected before
// the check, evWeek is restored and the week's SQL is built again.
void EngagingDeskServices::endOverdue() {
  manager_.setSelectedView(viewBeforeOverdue_);
  buildViewSql();
}

// Builds the SQL for the selected view without showing it, unlike showMonth, which goes through
// ShowRange. The fixed views take their range from the manager, and evRange uses the two dates
// stored there. There is no default branch, so a new view needs its own case or the previous SQL
// stays.
void EngagingDeskServices::buildViewSql() {
  switch (manager_.SelectedView()) {
    case TEView::evToday: manager_.BuildRangeSQL(manager_.GetTodayRange()); break;
    case TEView::evTomorrow: manager_.BuildRangeSQL(manager_.GetTomorrowRange()); break;
    case TEView::evTomorToday: manager_.BuildRangeSQL(manager_.GetTodayTomorrowRange()); break;
    case TEView::evWeek: manager_.BuildRangeSQL(manager_.GetWeekRange()); break;
    case TEView::evMonth: manager_.BuildRangeSQL(manager_.GetMonthRange()); break;
    case TEView::evYear: manager_.BuildRangeSQL(manager_.GetYearRange()); break;
    case TEView::evRange: manager_.BuildRangeSQL({manager_.Range1(), manager_.Range2()}); break;
    case TEView::evOldEngaging: manager_.BuildOverdueSQL(); break;
  }
}

bool EngagingDeskServices::moveAppointment(int appointmentId, const QDate& newDate) {
  return MoveAppointment(appointmentId, newDate);
}

bool EngagingDeskServices::askNewDate(QDate& newDate, QWidget* parent) { return AskNewDate(newDate, parent); }

void EngagingDeskServices::deleteEngaging(int appointmentId) { management_().DeleteEngaging(appointmentId); }

// DeleteAppointments takes a std::vector, so the ids are copied over in the same order.
void EngagingDeskServices::deleteAppointments(const QList<int>& appointmentIds) {
  DeleteAppointments(std::vector<int>(appointmentIds.begin(), appointmentIds.end()));
}

// Moves the data module to the address and tells whether it is a company (TYP 0) or a person (any
// other value). With `reread` a miss is not final: the databases are refreshed and the search is
// run once more, which can find an address that another user has just added.
desk::AddressLookup EngagingDeskServices::locateAddress(int addressId, bool reread) {
  database::TDATA* data = database::DATA();
  if (data == nullptr) return desk::AddressLookup::NotFound;
  bool found = data->GotoAdresse(addressId);
  if (!found && reread) {
    if (database::TSYSTEMDATA* session = database::SYSTEMDATA()) session->RefreshDatabases();
    found = data->GotoAdresse(addressId);
  }
  if (!found) return desk::AddressLookup::NotFound;
  // TYP is read from the row GotoAdresse has just moved to, so this must stay behind the check of
  // `found`.
  const int type = data->ADRESSE->fieldByName(QStringLiteral("TYP")).value().toInt();
  return type == 0 ? desk::AddressLookup::Company : desk::AddressLookup::Person;
}

// The appointments of the current address, positioned on the one; the
// query is tried twice (a row posted by another user may come late).
bool EngagingDeskServices::locateAppointment(int appointmentId) {
  database::TDATA* data = database::DATA();
  if (data == nullptr) return false;
  // The list is opened for the data module's current address, so the caller has to be on the
  // appointment's address already, for instance through locateAddress.
  data->OpenEngagingList(data->CurrentAdressId());
  return data->DoSql_Termin(-1, appointmentId) || data->DoSql_Termin(-1, appointmentId);
}

void EngagingDeskServices::showAppointments(bool isNew, bool editCurrent, bool cancelEnabled, int apId) {
  ShowAppointments(isNew, editCurrent, cancelEnabled, apId);
}

// Returns the number of reminders put into the menu. If the manager gives no result at all, the
// menu is cleared so that no old entries stay; an empty result still goes through
// FillAppointmentMenu and also returns 0.
int EngagingDeskServices::fillReminderMenu(QMenu* menu, const std::function<void(QAction*)>& onClick) {
  const std::optional<std::vector<TEngaging>> rows = manager_.GetAssignedAppointments();
  if (!rows) {
    menu->clear();
    return 0;
  }
  manager_.FillAppointmentMenu(menu, *rows, onClick);
  return static_cast<int>(rows->size());
}

void EngagingDeskServices::storeUseOwnSymbols(bool on) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session == nullptr) return;
  core::TvelmSubSystem& subSystem = session->ownerSubSystem();
  // The option changes in memory before it is saved. If saving fails, the error is only logged and
  // the new setting still applies to the running session.
  subSystem.InternalOptions().UseOwnSymbols = on;
  try {
    subSystem.SaveOptions();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqd_trm_setsym.btn_okClick"));
  }
}

// Lists the workers in the order of the session's data set, and gives an empty list when there is
// no session or the data set is closed. The loop moves that shared data set and leaves it at its
// end.
std::vector<desk::AppointmentUser> EngagingDeskServices::users() {
  std::vector<desk::AppointmentUser> users;
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  dataset::Dataset* workers = session != nullptr ? session->Mitarbeiter : nullptr;
  if (workers == nullptr || !workers->Active()) return users;
  for (workers->First(); !workers->Eof(); workers->Next())
    users.push_back({workers->fieldByName(QStringLiteral("MITARBEITER_ID")).value().toInt(),
                     workers->fieldByName(QStringLiteral("MitarbeiterInfo")).asString()});
  return users;
}

std::vector<desk::AppointmentServices::DueList> EngagingDeskServices::dueAddressLists() {
  TAdressliste lists;
  std::vector<DueList> due;
  // A line without list information is kept with the id -1, so the page still shows its text.
  for (const ActionListLine& line : lists.GetAdressLists())
    due.push_back({line.Info ? line.Info->AKTION_ID : -1, actionListDisplayText(line.Line)});
  return due;
}

void EngagingDeskServices::openAddressList(int aktionId) {
  TAdressliste lists;
  // An unknown id gives no list, and then nothing opens. `info` owns the list until
  // ShowAdressList, which only gets the plain pointer, has returned.
  if (const std::unique_ptr<TAktionInfo> info = lists.GetAdressListByID(aktionId))
    TAdressliste::ShowAdressList(info.get());
}

}  // namespace velmora::contacts
