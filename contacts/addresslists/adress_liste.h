#pragma once

#include "contacts/addresslists/aktion_info.h"
#include "database/strings/basic_data.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace velmora::desk {
struct ListChannelStatistics;
}
namespace velmora::grid {
class MemTable;
}

// The service object of the stored address lists (table AKTION): it
// creates, reads, counts, updates and opens lists, keeps each list's
// selection state ("xchange.tmp" of the System folder) as the document
// "s4::<AKTION_ID>" of the document store, and carries out the list
// window's operations on the selected rows of its in-memory table. Made per
// use; it holds no state beyond the list window's table and selection.
// Main thread only; it works on the session's connection and the central
// data module.
namespace velmora::contacts {

// One line of the start dialog's action lists: the HTML line and the list
// it opens (null for a list that could not be counted).
struct ActionListLine {
  QString Line;
  std::unique_ptr<TAktionInfo> Info;
};

class TAdressliste : public database::TBasicFunc {
  Q_OBJECT

 public:
  // LstImgField "SPERRE_AUTHORITY", LstDataField "ADRESS_ID",
  // LstDataField2 "SERVICENUMMER".
  explicit TAdressliste(QObject* owner = nullptr);
  ~TAdressliste() override;

  // ---- Reading. Each restores the list's selection state into xchange.tmp
  // (or removes xchange.tmp when the list has none). Null when there is no
  // such list or its search record is not 16184 bytes long (the assistant
  // says the list must be selected anew).
  std::unique_ptr<TAktionInfo> GetAdressListByID(int AktionId);
  // The list whose name equals Name without regard to case.
  std::unique_ptr<TAktionInfo> GetAdressListByName(const QString& Name);

  // The action lists (AKLIST = 0) that hold addresses, as lines for the
  // start dialog; a list whose count fails gives an error line without list.
  std::vector<ActionListLine> GetAdressLists();

  // ---- Writing.
  // Stores a new list with a unique name (written back into Info) and the
  // current selection state; the new AKTION_ID, or -1 on any failure.
  int CreateAdressList(TAktionInfo& Info);
  // Writes Info into its row and then the selection state. Raises
  // std::runtime_error("Addresslist not found.") when the row is missing.
  // When another user changed the row since this program read it, the user
  // is warned, nothing is written (neither the row nor the selection state)
  // and the result is false.
  bool UpdateAdressList(const TAktionInfo& Info);
  // SERVICENUMMER of the address := WorkerId; false after an error (logged).
  bool ChangeMitarbeiterID(int AdressId, int WorkerId);

  // ---- Opening.
  // Runs the list window for the list (null: the current search result of
  // SQL_SEARCH) with the services of start stage 2 running; 1 when the
  // window ended with 1, else 0. A call while a list window is shown
  // returns 0 at once.
  static int ShowAdressList(const TAktionInfo* info);
  // Reads the list, tells how many of its addresses are new, shows it.
  void OpenAdressListByID(int AktionId);
  // The list manager; opens the list chosen there. False after an error.
  bool SelectAdressList();

  // ---- Counting over the rows of the current search query SQL_SEARCH.
  // The channel counts, and campaignCounter (initialised by the caller)
  // raised by one per row in a phone campaign. The counts walked so far are
  // kept when the walk fails (false).
  bool GetListChannelStatistics(desk::ListChannelStatistics& statistics, int& campaignCounter);
  // Whether at least one address has an e-mail address, a fax number.
  bool HasEmailAndFax(bool& HasEmail, bool& HasFax);
  // Lines containing "SELECT", else "WHERE", else "ORDER" (case-sensitive;
  // a later line replaces an earlier one) give the three texts.
  static void SplitSQLLines(const QStringList& Lines, QString& SelectText, QString& WhereText, QString& OrderText);

  // ---- The list window's operations on its in-memory table. The first
  // columns are ADRESS_ID and SERVICENUMMER; rows are row indices of the
  // table. Every row of the table with an address that was changed is
  // updated (a list may hold several rows per address).
  // Mode 0 activates, any other value deactivates the addresses for lists
  // (SPERRE_AUTHORITY 0 or 1); a failure says so and stops the walk.
  void SetAdressLockOfSelection(grid::MemTable& table, const std::vector<int>& selectedRows, int Mode);
  // The table and selection that the worker menu's items act on; set by the
  // list window.
  grid::MemTable* ListTable = nullptr;
  std::function<std::vector<int>()> SelectedRows;
  // One radio item per user (data and property "tag": MITARBEITER_ID,
  // caption MitarbeiterInfo); "Keine Benutzer angelegt!" disabled without
  // users. A click runs WorkerMenuClick.
  void FillWorkerMenu(QMenu* Menu);
  // Assigns ListTable's SelectedRows to the item's user and checks it.
  void WorkerMenuClick(QAction* Item);
  // Checks the item of the focused row's SERVICENUMMER when exactly one row
  // is selected, else none.
  void UpdateWorkerMenu(QMenu* Menu, const grid::MemTable& table, int focusedRow, int selectedCount);
  static void CheckWorkerMenu(QMenu* Menu, int WorkerId, bool UncheckAll);
  // SERVICENUMMER := WorkerId for the rows whose value differs and whose
  // address could be changed; false when one could not.
  bool WorkerAssign(grid::MemTable& table, const std::vector<int>& rows, int WorkerId);
  // Moves the central address dataset to the address.
  bool LocateAdress(int AdressId);
};

// Opens the stored list with that id on the main window (a TAdressliste for
// the one call); what the main window's list menus run.
void OpenAddressListById(int AktionId);

}  // namespace velmora::contacts
