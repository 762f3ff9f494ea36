/*
 * Runs the address-list window for one list, from preparing it to handing back its modal result.
 * Execute() builds the window, lets the stored layout decide about the extra data fields, sets up
 * the columns, then starts the loader and enters the modal loop. While that loop runs, the
 * loader's signals bring in the rows and the window's callbacks report column changes, so loading
 * goes on under user input. Two id lists connect these paths: the columns loaded by now and those
 * the loader was started with; their difference must be filled in again once the complete table
 * arrives.
 */
#include "contacts/listwindow/vm_adress_list4.h"

#include "contacts/listwindow/list_rules.h"
#include "core/log/velmconsole.h"
#include "platform/grid/views/grid_table_view.h"
#include "platform/ui/message_service.h"
#include "platform/ui/wait_cursor.h"

#include <QTableView>
#include <QTimer>

#include <optional>

namespace velmora::contacts {

namespace {

// The counter value with which the loader's rowsShown signal marks the complete table; other
// values come with a table that is still partial.
constexpr int kCompleteTable = 600;
const QString kNotAvailable = QStringLiteral("Die Adresslistenansicht ist nicht verfügbar.");

}  // namespace

// The services are kept by reference, so the caller's object must outlive this controller.
TvmAdressList4::TvmAdressList4(const ListWindowServices& services, QObject* owner)
    : QObject(owner), services_(services) {}

TvmAdressList4::~TvmAdressList4() {
  if (loader_) loader_->stop();
}

// A set OnError takes over completely: neither the message box nor the log is used then, and the
// handler gets the show flag to decide for itself.
void TvmAdressList4::error(const QString& text, bool show) {
  if (OnError)
    OnError(text, show);
  else if (show)
    ui::showMessage(text);
  else
    core::ConsoleLog(text, 1);
}

void TvmAdressList4::prepareWindow() {
  window_ = std::make_unique<TQD_VMADRLST>(services_, InfAktion);
  window_->GridTag = LoadMerkmale ? 1 : 0;
  ListLookups& lookups = window_->lookups();
  // Without a query service the lookup tables stay as the window made them, and preparation
  // carries on.
  if (services_.loadQuery) {
    services_.loadQuery({QStringLiteral("SELECT BRANCHE_ID, BRANCHE FROM BRANCHE")}, lookups.industries, true);
    // The users' table gets its own structure, as the window's lookup
    // needs exactly these three columns.
    lookups.workers = grid::MemTable({{QStringLiteral("MITARBEITER_ID"), {}, grid::ColumnKind::Integer},
                                      {QStringLiteral("NAME"), {}, grid::ColumnKind::Text},
                                      {QStringLiteral("VORNAME"), {}, grid::ColumnKind::Text}});
    services_.loadQuery({QStringLiteral("SELECT MITARBEITER_ID, NAME, VORNAME FROM WORKER")}, lookups.workers, false);
    services_.loadQuery({QStringLiteral("SELECT AKTION_ID, AKTION_NAME FROM AKTION")}, lookups.lists, true);
  }
  window_->panel(QStringLiteral("Export"))->setCollapsed(true);
  window_->onColumnsChanged = [this] { GridColumnPosChanged(); };
  // Closing ends the loading at once. The pointer is tested because the loader is made only later
  // in Execute() and released at its end.
  window_->onClosing = [this] {
    if (loader_) loader_->stop();
  };
}

// Depends on LoadMerkmale, so it may run only after the stored layout has had its chance to change
// that flag. A missing service counts as a failure.
bool TvmAdressList4::prepareColumns() {
  QList<ListDataFieldColumn> columns;
  if (!services_.prepareDataFieldColumns || !services_.prepareDataFieldColumns(LoadMerkmale, columns)) return false;
  window_->setDataFieldColumns(columns);
  return true;
}

int TvmAdressList4::Execute() {
  if (!services_.makeLoader) {
    error(kNotAvailable, true);
    return 0;
  }
  int result = 0;
  try {
    // Held in an optional so that the wait cursor can be taken away just before the modal loop; as
    // a plain local it would stay until the window closes.
    std::optional<ui::WaitCursor> wait(std::in_place);
    prepareWindow();
    vmLstSaver& saver = window_->saver();
    if (UseInternalDialog && saver.Load(vmLstSaver::DataFields)) {
      // The stored tag wins over the caller's flag: with a stored 1 and LoadMerkmale false, the
      // flag becomes true and the title says so. Where both agree, the title is left alone.
      if (saver.GridTag == 1 && !LoadMerkmale) {
        LoadMerkmale = true;
        window_->setWindowTitle(QStringLiteral("Adressliste (Merkmale eingeblendet)"));
      } else if (saver.GridTag == 0 && LoadMerkmale) {
        LoadMerkmale = false;
        window_->setWindowTitle(QStringLiteral("Adressliste (Merkmale ausgeblendet)"));
      }
      // prepareWindow() set the tag from the flag as it was before, so it is written again.
      window_->GridTag = LoadMerkmale ? 1 : 0;
    }
    if (!prepareColumns()) {
      error(QStringLiteral("Abnormal: Felder konnten nicht initiert werden"), true);
      window_.reset();
      return 0;
    }
    if (services_.scriptEvent) services_.scriptEvent(QStringLiteral("List"), QStringLiteral("OnInit"));
    if (isSystemList(InfAktion.AKTION_NAME))
      window_->hideContactsTab();
    else
      window_->LoadModuls();
    if (saver.Load(vmLstSaver::Columns | vmLstSaver::Filter | vmLstSaver::ViewLayout)) {
      saver.Layout.dataFieldsShown = LoadMerkmale;
      window_->setPendingLayout(saver.Layout);
    }
    const QList<ListColumnToLoad> columns = GetColumnsToLoad();
    loadedColumns_.clear();
    for (const ListColumnToLoad& c : columns) loadedColumns_.append(c.eigenschaftId);

    loader_ = services_.makeLoader();
    // Frozen here, while loadedColumns_ follows the user. If the loader starts with column 5 and
    // the user then shows 9, the lists are {5} and {5, 9}, and 9 is loaded again into the complete
    // table.
    startColumns_ = loadedColumns_;
    connect(loader_.get(), &ListRowsLoader::rowsShown, this, [this](grid::MemTable* shown, int counter) {
      if (!window_) return;
      window_->showRows(shown);
      if (counter != kCompleteTable) return;
      // The complete table holds the loader's columns only: the ones the
      // user showed meanwhile are loaded into it again.
      bool reloaded = false;
      // LoadColumn() stands left of the ||, so it runs for each missing column even after one has
      // succeeded.
      for (const int id : loadedColumns_)
        if (!startColumns_.contains(id)) reloaded = LoadColumn(id) || reloaded;
      if (reloaded) window_->showRows(shown);
    });
    connect(loader_.get(), &ListRowsLoader::loaded, this, &TvmAdressList4::DataLoaded);
    connect(loader_.get(), &ListRowsLoader::loadError, this, [this](const QString& message) { error(message, true); });
    // Started after the signals are connected, so that no early result is missed.
    loader_->start(InfAktion.SQL, LoadMerkmale, columns);
    wait.reset();
    // The zero timer fires once exec() processes events, so the handler meets a running window;
    // with the window as context, the call is dropped if the window is gone.
    if (OnShown) QTimer::singleShot(0, window_.get(), [this] { OnShown(*window_); });
    result = window_->exec();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmAdressList4.Execute"));
  }
  // Also reached after an exception. Loading stops before the window goes; with UseInternalDialog
  // off, the window stays available through window().
  if (loader_) loader_->stop();
  if (UseInternalDialog) window_.reset();
  loader_.reset();
  return result;
}

QList<ListColumnToLoad> TvmAdressList4::GetColumnsToLoad() const {
  QList<ListColumnToLoad> result;
  if (!window_) return result;
  const grid::GridLayout layout = window_->currentLayout();
  // Walking the data-field columns yields each one once, even if it is both grouped and visible.
  // Columns whose tag is not above 0 carry no id to load and are left out.
  for (const ListDataFieldColumn& c : window_->dataFieldColumns()) {
    bool wanted = layout.groups.contains(c.fieldName, Qt::CaseInsensitive);
    for (const grid::LayoutColumn& shown : layout.columns)
      if (shown.visible && shown.name.compare(c.fieldName, Qt::CaseInsensitive) == 0) wanted = true;
    if (wanted && c.tag > 0) result.append({c.fieldName, c.tag});
  }
  return result;
}

bool TvmAdressList4::LoadColumn(int EigenschaftId) {
  grid::MemTable* table = window_ ? window_->shownTable() : nullptr;
  if (!table) return false;
  const ui::WaitCursor wait;
  QString message;
  if (!services_.loadColumn || !services_.loadColumn(*table, EigenschaftId, &message)) {
    error(QStringLiteral("Abnormal: Die Spalte kann nicht in Speicher geladen werden"), true);
    if (!message.isEmpty()) error(message, false);
    return false;
  }
  return true;
}

void TvmAdressList4::GridColumnPosChanged() {
  if (!window_ || !window_->shownTable()) return;
  const QList<ListColumnToLoad> collected = GetColumnsToLoad();
  QList<int> now;
  bool loadedAny = false;
  // Compares with the previous call: from {5} to {5, 9} only 9 is loaded. The new list then
  // replaces the old one, so a column that was hidden in between is loaded afresh when it returns.
  for (const ListColumnToLoad& c : collected) {
    now.append(c.eigenschaftId);
    if (!loadedColumns_.contains(c.eigenschaftId)) loadedAny = LoadColumn(c.eigenschaftId) || loadedAny;
  }
  loadedColumns_ = now;
  if (loadedAny) window_->showRows(window_->shownTable());
  if (loadedAny && BestFit) window_->listView()->tableView()->resizeColumnsToContents();
}

void TvmAdressList4::DataLoaded() {
  if (!window_) return;
  if (BestFit) window_->listView()->tableView()->resizeColumnsToContents();
}

}  // namespace velmora::contacts
