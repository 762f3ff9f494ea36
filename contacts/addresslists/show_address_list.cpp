/*
 * Opens the list window for a stored list or for the SQL of the current search. The ways in meet
 * in ShowAdressList, which works on its own copy of the list and passes it to runListWindow. There
 * the SQL goes into the shared queries, the window runs through a hook, and its result code
 * decides what follows. A flag held while the window runs keeps a second one from opening.
 */
#include "contacts/addresslists/address_list_hooks.h"
#include "contacts/addresslists/adress_liste.h"
#include "core/agent/merlin.h"
#include "core/console/system_console.h"
#include "core/log/velmconsole.h"
#include "core/services/std_system_services.h"
#include "core/services/velm_services.h"
#include "database/datamodule/data_module.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QAction>

#include <stdexcept>

// Opening stored lists and the current search result in the list window.
namespace velmora::contacts {

namespace {

// While this is true, ShowAdressList returns 0 at once. ListWindowScope alone changes it.
bool listWindowShown = false;

void sayUnavailable() {
  ui::messageDlg(ui::translate("Die Adresslistenansicht ist nicht verfügbar."), ui::MessageKind::Error, ui::Button::Ok);
}

// The services of start stage 2 (the query builder) run while it lives,
// and the re-entry flag is set: both are reset however the window ends.
class ListWindowScope {
 public:
  ListWindowScope() {
    listWindowShown = true;
    if (core::StdSystemServices* services = core::SystemServices()) services->StartStandardServices(2);
  }
  ~ListWindowScope() {
    listWindowShown = false;
    if (core::StdSystemServices* services = core::SystemServices()) services->StopStandardServices(2);
  }
  // A copy would clear the flag and stop the services a second time, possibly while the window
  // still runs.
  ListWindowScope(const ListWindowScope&) = delete;
  ListWindowScope& operator=(const ListWindowScope&) = delete;
};

QStringList sqlLines(const dataset::Dataset& set) { return set.sql().split(u'\n'); }

void setSql(dataset::Dataset& set, const QStringList& lines) {
  // The set stays closed after the change; runListWindow reopens SQL_SEARCH itself.
  set.Close();
  set.setSql(lines.join(u'\n'));
}

// The main window offers "Zuletzt bearbeitete Adressliste öffnen" for it.
void rememberLastList(int aktionId) {
  desk::Tfrm_kdr1* window = desk::MainWindow();
  if (window == nullptr) return;
  window->lastAddressList = aktionId;
  if (QAction* item = window->action(QStringLiteral("ZuletztbearbeiteteAdresslisteffnen1"))) item->setVisible(true);
}

void closeSearchDialog() {
  if (const auto& close = detail::searchDialogCloser()) close();
}

// Returns 1 only when the window ends with code 1, otherwise 0. Throws without the data module or
// when a query fails; ShowAdressList turns that into a message.
int runListWindow(TAktionInfo& info) {
  database::TDATA* data = database::DATA();
  if (data == nullptr) throw std::runtime_error("no address data");
  const ListWindowRunner& run = detail::listWindowRunner();
  if (!run) {
    sayUnavailable();
    return 0;
  }
  // Copied before the window runs, because the window receives info by reference and may change
  // it. The selection editor gets this copy.
  TAktionInfo kept;
  kept.Assign(info);
  kept.FieldValues = info.FieldValues;
  setSql(*data->vmAdrLstQuery, info.SQL);
  setSql(*data->SQL_SEARCH, info.SQL);
  // Opened before the scope begins, so SQL that fails here neither starts the services nor sets
  // the flag.
  data->SQL_SEARCH->Open();

  const ListWindowScope scope;
  // Starts as true, so a runner that leaves it alone counts as still holding the list.
  bool stillHoldsList = true;
  switch (run(info, stillHoldsList)) {
    case 1:
      rememberLastList(info.AKTION_ID);
      closeSearchDialog();
      return 1;
    case 2: closeSearchDialog(); return 0;
    case 6:
      if (!stillHoldsList) {
        const QString error = ui::translate("Fehler beim lesen eines Speicherbereichs (List.FieldValues)");
        // A console handler set on the data module takes the error in place of the general
        // console.
        if (data->consoleError)
          data->consoleError(error);
        else
          core::ConsoleError(error);
      } else if (const SelectionEditor& edit = detail::selectionEditor()) {
        // The scope is still alive here: the stage 2 services keep running during the edit, and a
        // ShowAdressList called from the editor returns 0.
        edit(kept);
      } else {
        sayUnavailable();
      }
      return 0;
    default: return 0;
  }
}

}  // namespace

int TAdressliste::ShowAdressList(const TAktionInfo* info) {
  if (listWindowShown) return 0;
  try {
    TAktionInfo list;
    if (info != nullptr) {
      list.Assign(*info);
      list.FieldValues = info->FieldValues;
    } else {
      database::TDATA* data = database::DATA();
      if (data == nullptr) throw std::runtime_error("no address data");
      // Without a given list, the search's SQL is split into its SELECT, WHERE and ORDER texts, so
      // the window receives the same fields as for a stored list.
      list.SQL = sqlLines(*data->SQL_SEARCH);
      SplitSQLLines(list.SQL, list.SelectText, list.WhereText, list.OrderText);
    }
    return runListWindow(list);
  } catch (const std::exception& e) {
    ui::messageDlg(ui::translate("Abnormal thread termanation:\r\nMessage:") + QString::fromUtf8(e.what()),
                   ui::MessageKind::Warning, ui::Button::Ok);
    return 0;
  }
}

void TAdressliste::OpenAdressListByID(int AktionId) {
  const std::unique_ptr<TAktionInfo> info = GetAdressListByID(AktionId);
  if (!info) return;
  database::TDATA* data = database::DATA();
  // Counted before the window opens; a list without a SELECT text skips the count.
  if (data != nullptr && !info->SelectText.isEmpty()) {
    const int fresh = data->CountNewAdresses(info->SelectText, info->WhereText);
    if (fresh > 0)
      core::Merlin_DoRandom_AndSay({QStringLiteral("Suggest")},
                                   ui::translate("%s Adressprofile kamen neu zu dieser Liste hinzu. Die Adressen "
                                                 "sind mit einer Pinnadel gekenzeichnet.")
                                       .replace(QStringLiteral("%s"), QString::number(fresh)));
  }
  ShowAdressList(info.get());
}

bool TAdressliste::SelectAdressList() {
  try {
    const ListManagerRunner& run = detail::listManagerRunner();
    if (!run) {
      sayUnavailable();
      return false;
    }
    int chosen = -1;
    // Only mrRetry asks for the chosen list to be opened. The function returns true for other
    // results as well: it reports that the manager ran, not that a list was shown.
    if (run(chosen) == ui::mrRetry) {
      if (const std::unique_ptr<TAktionInfo> info = GetAdressListByID(chosen)) ShowAdressList(info.get());
    }
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TAdressliste.SelectAdressList"));
    return false;
  }
}

bool TAdressliste::LocateAdress(int AdressId) {
  database::TDATA* data = database::DATA();
  return data != nullptr && data->GotoAdresse(AdressId);
}

void OpenAddressListById(int AktionId) {
  // A local object is enough, since the call returns only after the window has ended.
  TAdressliste lists;
  lists.OpenAdressListByID(AktionId);
}

}  // namespace velmora::contacts
