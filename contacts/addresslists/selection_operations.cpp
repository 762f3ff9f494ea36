/*
 * Applies a lock or a worker to the selected rows of the list window's table. Each change goes to
 * the database first and is then copied into the table's rows of that address, while the main
 * window's refresh is paused. The worker menu is built from the tenant's worker list; its items
 * carry the worker id in the property "tag", which the click and the check marks read back.
 */
#include "contacts/addresslists/adress_liste.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/strings/lookup_lists.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/dataset/dataset.h"
#include "platform/grid/memtable/mem_table.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>

#include <stdexcept>

// The list window's operations on the selected rows of its in-memory table.
namespace velmora::contacts {

namespace {

// The main window does not refresh its address while the rows change;
// its refresh comes back however the walk ends.
class MainWindowRefreshPause {
 public:
  // The window is looked up once, so the destructor resumes the same one. Without a main window
  // both steps do nothing.
  MainWindowRefreshPause() : window_(desk::MainWindow()) {
    if (window_ != nullptr) window_->SetRefreshActive(false);
  }
  ~MainWindowRefreshPause() {
    if (window_ != nullptr) window_->SetRefreshActive(true);
  }
  // A copy would switch the refresh on again while the first pause still lives.
  MainWindowRefreshPause(const MainWindowRefreshPause&) = delete;
  MainWindowRefreshPause& operator=(const MainWindowRefreshPause&) = delete;

 private:
  desk::Tfrm_kdr1* window_;
};

// Throws for a missing column, so callers can use the index unchecked; each of them calls this
// inside a try block.
int requiredColumn(const grid::MemTable& table, const char* name) {
  const int column = table.columnIndex(QString::fromLatin1(name));
  if (column < 0) throw std::runtime_error(std::string("the list has no column ") + name);
  return column;
}

// The address of the row, -1 for a row without one or outside the table.
int addressAt(const grid::MemTable& table, int addressColumn, int row) {
  // The range is checked first, so that isNull is not asked about a row outside the table.
  if (row < 0 || row >= table.rowCount() || table.isNull(row, addressColumn)) return -1;
  return static_cast<int>(table.number(row, addressColumn));
}

// Every row of the address gets the value: a list that joins contact
// persons holds several rows per address.
void setForAddress(grid::MemTable& table, int addressColumn, int adressId, int column, int value) {
  // With address 5 in rows 0 and 2, selecting row 0 alone still updates both.
  for (int row = 0; row < table.rowCount(); ++row)
    if (addressAt(table, addressColumn, row) == adressId) table.setInteger(row, column, value);
}

}  // namespace

// Stops at the first lock the database refuses; addresses locked before it stay locked. An
// exception is logged and not passed on.
void TAdressliste::SetAdressLockOfSelection(grid::MemTable& table, const std::vector<int>& selectedRows, int Mode) {
  try {
    database::TDATA* data = database::DATA();
    if (data == nullptr) throw std::runtime_error("no address data");
    const int addressColumn = requiredColumn(table, "ADRESS_ID");
    const int lockColumn = requiredColumn(table, "SPERRE_AUTHORITY");
    // Declared after the column checks, so a table without these columns never touches the main
    // window.
    const MainWindowRefreshPause pause;
    for (const int row : selectedRows) {
      const int adressId = addressAt(table, addressColumn, row);
      if (adressId < 0) continue;
      if (!data->SetAdressLock(adressId, Mode)) {
        ui::showMessage(ui::translate("Abnormal: Couldn´t complete operation."));
        break;
      }
      // Runs after the database accepted the lock. The column holds just 0 or 1, so Mode 2 is
      // shown as 1 although the database receives 2.
      setForAddress(table, addressColumn, adressId, lockColumn, Mode != 0 ? 1 : 0);
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.SetAdressLockOfSelection"));
  }
}

void TAdressliste::FillWorkerMenu(QMenu* Menu) {
  if (Menu == nullptr) return;
  try {
    // clear() deletes the actions the menu owns, but not the action groups, which are separate
    // children of the menu.
    Menu->clear();
    // The items' groups of an earlier fill go with them.
    for (QActionGroup* group : Menu->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly)) delete group;
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    if (session == nullptr || session->IBOTransaction() == nullptr) throw std::runtime_error("no open tenant");
    const database::InfList workers = database::GetWorkerList(*session->IBOTransaction());
    if (workers.empty()) {
      // This item is not checkable, so CheckWorkerMenu passes over it.
      Menu->addAction(ui::translate("Keine Benutzer angelegt!"))->setEnabled(false);
      return;
    }
    auto* group = new QActionGroup(Menu);
    group->setExclusive(true);
    for (const database::InfListItem& worker : workers) {
      QAction* item = Menu->addAction(worker.info.Text);
      item->setCheckable(true);
      item->setData(worker.info.Id);
      item->setProperty("tag", worker.info.Id);
      group->addAction(item);
      // With this object as the context, the connection ends when the object is destroyed, even if
      // the menu lives on.
      connect(item, &QAction::triggered, this, [this, item] { WorkerMenuClick(item); });
    }
  } catch (const std::exception& e) {
    core::ConsoleLog(QStringLiteral("Tqv_kdrliste_overview.FillWorkerMenu.. error:") + QString::fromUtf8(e.what()), 2);
  }
}

void TAdressliste::WorkerMenuClick(QAction* Item) {
  if (Item == nullptr || ListTable == nullptr) return;
  // Without a SelectedRows callback the list is empty: no worker changes, but WorkerAssign still
  // refreshes the main window.
  const std::vector<int> rows = SelectedRows ? SelectedRows() : std::vector<int>();
  WorkerAssign(*ListTable, rows, Item->property("tag").toInt());
  Item->setChecked(true);
}

void TAdressliste::UpdateWorkerMenu(QMenu* Menu, const grid::MemTable& table, int focusedRow, int selectedCount) {
  try {
    const int column = requiredColumn(table, "SERVICENUMMER");
    const bool known = focusedRow >= 0 && focusedRow < table.rowCount() && !table.isNull(focusedRow, column);
    const int workerId = known ? static_cast<int>(table.number(focusedRow, column)) : -1;
    // One selected row with a known worker gets a check mark; three selected rows, or a row
    // without a worker, leave every worker unchecked.
    CheckWorkerMenu(Menu, workerId, selectedCount != 1 || !known);
  } catch (const std::exception&) {
    // The menu stays as it was: it only shows the owner of one row.
  }
}

void TAdressliste::CheckWorkerMenu(QMenu* Menu, int WorkerId, bool UncheckAll) {
  if (Menu == nullptr) return;
  for (QAction* item : Menu->actions()) {
    if (!item->isCheckable()) continue;
    // An exclusive group keeps one item checked; unchecking all needs it lifted.
    QActionGroup* group = item->actionGroup();
    const bool exclusive = group != nullptr && group->isExclusive();
    if (exclusive) group->setExclusive(false);
    // setChecked does not emit triggered, so marking an item here assigns no worker.
    item->setChecked(!UncheckAll && item->property("tag").toInt() == WorkerId);
    if (exclusive) group->setExclusive(true);
  }
}

// Returns false if a change was refused or an exception occurred. Rows without an address, or
// already with this worker, are skipped and do not count as failures.
bool TAdressliste::WorkerAssign(grid::MemTable& table, const std::vector<int>& rows, int WorkerId) {
  bool all = true;
  // Remembers whether DisableControls ran, so that EnableControls is called just as often, even
  // when a column is missing.
  bool controlsDisabled = false;
  database::TDATA* data = database::DATA();
  try {
    const int addressColumn = requiredColumn(table, "ADRESS_ID");
    const int workerColumn = requiredColumn(table, "SERVICENUMMER");
    const ui::WaitCursor wait;
    const MainWindowRefreshPause pause;
    if (data != nullptr) {
      data->ADRESSE->DisableControls();
      controlsDisabled = true;
    }
    for (const int row : rows) {
      const int adressId = addressAt(table, addressColumn, row);
      if (adressId < 0) continue;
      // Also spares repeated work: if rows 0 and 1 share an address, handling row 0 fills row 1
      // too, and row 1 is then skipped.
      const bool same = !table.isNull(row, workerColumn) && table.number(row, workerColumn) == WorkerId;
      if (same) continue;
      if (!ChangeMitarbeiterID(adressId, WorkerId)) {
        all = false;
        // Unlike the lock, a refused worker does not end the walk; the remaining rows are still
        // tried.
        continue;
      }
      setForAddress(table, addressColumn, adressId, workerColumn, WorkerId);
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.WorkerMenuClick"));
    all = false;
  }
  // Reached after an exception too, with the refresh pause already over. The refresh has its own
  // try block, so a failure there does not keep the main window from being notified.
  if (data != nullptr) {
    if (controlsDisabled) data->ADRESSE->EnableControls();
    try {
      if (data->ADRESSE->Active()) data->RefreshAdresse();
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("TAdressliste.WorkerMenuClick"));
    }
  }
  if (desk::Tfrm_kdr1* window = desk::MainWindow()) window->AddressDataChanged();
  // Handles pending events before returning; other slots can run during this call.
  QApplication::processEvents();
  return all;
}

}  // namespace velmora::contacts
