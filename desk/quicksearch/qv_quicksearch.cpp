/*
 * Finds a company address or a contact person in one of two grids, of which the combo box chooses
 * the one shown. loadList reads a first batch on the session's transaction and, if there is more,
 * has a worker deliver the complete list to rowsArrived; a tolerant search takes the same path
 * with a text to look for. listLoad_ and search_ hold the workers that still count, and
 * stopWorkers clears both before a new list or search starts. Typed keys go through
 * searchtxtKeyPress, which searches, jumps at once or keeps the jump for the complete list.
 */
#include "desk/quicksearch/qv_quicksearch.h"

#include "core/log/velmconsole.h"
#include "desk/quicksearch/quick_search.h"
#include "desk/quicksearch/quick_search_list_thread.h"
#include "desk/quicksearch/quick_search_queries.h"
#include "desk/quicksearch/quick_search_settings.h"
#include "platform/grid/layout/grid_layout.h"
#include "platform/grid/memtable/batch_loader.h"
#include "platform/grid/views/grid_model.h"
#include "platform/grid/views/grid_table_view.h"
#include "platform/grid/views/incremental_search.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace velmora::desk {

namespace {

const QString kCompanyLayout = QStringLiteral("QuickSearchViewCompany");
const QString kPersonLayout = QStringLiteral("QuickSearchViewPerson");

QString queryFailedText() {
  return ui::translate(
      "Die Abfrage konnte aus unbekanntem Grund nicht geöffnet werden.Verwenden Sie die Menüfolge "
      "(Hilfe/Supportcenter) und senden Sie Ihr Fehlerprotokoll an den Support.");
}

// The layouts a grid starts with when none is kept: the name and the city of
// a company by name; a person's last and first name, last names descending.
grid::GridLayout defaultCompanyLayout() {
  grid::GridLayout layout;
  layout.columns = {{QStringLiteral("FIRMABEZ"), 320, true}, {QStringLiteral("ORT"), 160, true}};
  layout.sort = {{QStringLiteral("FIRMABEZ"), Qt::AscendingOrder}};
  return layout;
}

grid::GridLayout defaultPersonLayout() {
  grid::GridLayout layout;
  layout.columns = {{QStringLiteral("NACHNAME"), 240, true}, {QStringLiteral("VORNAME"), 240, true}};
  layout.sort = {{QStringLiteral("NACHNAME"), Qt::DescendingOrder}};
  return layout;
}

grid::GridTableView* makeGrid(const QString& name, grid::GridModel* model, QWidget* parent) {
  auto* view = new grid::GridTableView(parent);
  view->setObjectName(name);
  view->setModel(model);
  view->tableView()->setSelectionMode(QAbstractItemView::SingleSelection);
  return view;
}

// The text the search field will hold after the key: Backspace (8) takes
// the last character away, any other key is appended; NUL characters (the
// key of the search for the prefilled text) are dropped.
QString prospectiveText(const QString& current, QChar key) {
  // With "Alp" in the field, "h" gives "Alph" and Backspace gives "Al"; an empty field stays empty
  // on Backspace.
  QString text = key == QChar(8) ? current.left(current.size() - 1) : current + key;
  text.remove(QChar(0));
  return text;
}

}  // namespace

// Picks the query by list. loadList calls this directly for the first rows while the workers go
// through reader_, so a reader handed to the constructor changes only the reads on worker threads.
Tqv_quicksearch::ListReader Tqv_quicksearch::defaultListReader() {
  return [](db::Transaction& transaction, SearchIn which, const QuickSearchRead& read) {
    return which == Personen ? loadQuickSearchPersons(transaction, read) : loadQuickSearchCompanies(transaction, read);
  };
}

Tqv_quicksearch::Tqv_quicksearch(db::Transaction& transaction, QWidget* parent, ListReader reader)
    : QDialog(parent), transaction_(transaction), reader_(std::move(reader)) {
  setWindowTitle(ui::translate("Adresse suchen"));
  resize(560, 480);
  companies_ = new grid::GridModel(this);
  persons_ = new grid::GridModel(this);

  auto* column = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(ui::translate("Suche in"), this));
  styp = new QComboBox(this);
  styp->setObjectName(QStringLiteral("styp"));
  styp->addItems({ui::translate("Firmenadressen"), ui::translate("Personen")});
  searchRow->addWidget(styp);
  searchtxt = new QLineEdit(this);
  searchtxt->setObjectName(QStringLiteral("searchtxt"));
  searchtxt->installEventFilter(this);
  searchRow->addWidget(searchtxt, 1);
  column->addLayout(searchRow);
  tolerant = new QCheckBox(ui::translate("Tolerante Suche"), this);
  tolerant->setObjectName(QStringLiteral("tolerant"));
  column->addWidget(tolerant);

  hintPanel = new QWidget(this);
  hintPanel->setObjectName(QStringLiteral("hintPanel"));
  auto* hint = new QHBoxLayout(hintPanel);
  hint->setContentsMargins(0, 0, 0, 0);
  auto* picture = new QLabel(hintPanel);
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
  hint->addWidget(picture);
  hint->addWidget(new QLabel(ui::translate("Der Suchtext wird in der ersten Spalte gesucht. "), hintPanel), 1);
  column->addWidget(hintPanel);

  views = new QStackedWidget(this);
  ViewFirma = makeGrid(QStringLiteral("ViewFirma"), companies_, views);
  ViewPersonen = makeGrid(QStringLiteral("ViewPersonen"), persons_, views);
  views->addWidget(ViewFirma);
  views->addWidget(ViewPersonen);
  column->addWidget(views, 1);

  auto* buttons = new QHBoxLayout;
  Button3 = new QPushButton(ui::translate("Einstellungen speichern"), this);
  btn_weiter = new QPushButton(ui::translate("Weiter"), this);
  btn_zurueck = new QPushButton(ui::translate("Zurück"), this);
  // Auto-default buttons of a QDialog answer the Enter key; with this off, Enter in the search
  // field does not press one of them.
  for (QPushButton* button : {Button3, btn_weiter, btn_zurueck}) button->setAutoDefault(false);
  buttons->addWidget(Button3);
  buttons->addStretch(1);
  buttons->addWidget(btn_weiter);
  buttons->addWidget(btn_zurueck);
  column->addLayout(buttons);

  connect(btn_weiter, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_zurueck, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &Tqv_quicksearch::Button3Click);
  connect(tolerant, &QCheckBox::clicked, this, &Tqv_quicksearch::tolerantClick);
  connect(styp, &QComboBox::currentIndexChanged, this, &Tqv_quicksearch::stypChange);
  for (grid::GridTableView* view : {ViewFirma, ViewPersonen})
    connect(view->tableView(), &QTableView::doubleClicked, this, [this] {
      if (currentHit()) accept();
    });
  // Runs last because it uses the combo box, models and grids built above.
  FormCreate();
}

// The workers end before the models they deliver to.
Tqv_quicksearch::~Tqv_quicksearch() { stopWorkers(); }

// Errors are logged and go no further, so the dialog still opens when a setting cannot be read;
// the steps after the failing one are then left out.
void Tqv_quicksearch::FormCreate() {
  try {
    // Keeps a change of the index from running stypChange, so the list is loaded only by LoadFirma
    // below.
    const QSignalBlocker quiet(styp);
    styp->setCurrentIndex(Firmenadressen);
    // Has to come before LoadFirma, whose first table takes up the layout in showTable.
    restoreLayouts();
    LoadFirma();
    tolerant->setChecked(readTolerantSearch());
    // setChecked does not emit clicked, so the hint and "Weiter" are brought in line by a direct
    // call.
    tolerantClick();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_quicksearch.FormCreate"));
  }
}

void Tqv_quicksearch::restoreLayouts() {
  // The layouts apply to the first tables the models get.
  companyLayout_ = readStoredGridLayout(kCompanyLayout).value_or(defaultCompanyLayout());
  personLayout_ = readStoredGridLayout(kPersonLayout).value_or(defaultPersonLayout());
}

// Puts a first batch into its grid. A kept layout is used only once: the first table sets the view
// from it and clears it, so later loads do not undo the columns and order the user has chosen
// since.
void Tqv_quicksearch::showTable(grid::GridModel& model, std::shared_ptr<grid::MemTable> table) {
  const bool persons = &model == persons_;
  std::optional<grid::GridLayout>& pending = persons ? personLayout_ : companyLayout_;
  model.setTable(table);
  if (pending) {
    // A layout names its columns while a view numbers them, so the table is needed to translate.
    model.setView(grid::viewOfLayout(*table, *pending));
    pending.reset();
  }
  grid::GridTableView& view = persons ? *ViewPersonen : *ViewFirma;
  view.applyColumnWidths();
  // The first row is the current one, as "Weiter" takes the current row.
  if (model.rowCount() > 0) view.tableView()->setCurrentIndex(model.index(0, 0));
}

// A closed query: the list keeps its columns and view, without rows.
void Tqv_quicksearch::emptyList(grid::GridModel& model) {
  if (model.table()) model.setTable(std::make_shared<grid::MemTable>(model.table()->firstRows(0)));
}

void Tqv_quicksearch::LoadFirma() { loadList(Firmenadressen); }

void Tqv_quicksearch::LoadPersonen() {
  ui::WaitCursor wait(Qt::BusyCursor);
  loadList(Personen);
}

// Shows the first rows the server gives on the session's transaction at
// once; a longer list follows complete from a worker.
void Tqv_quicksearch::loadList(SearchIn which) {
  // Comes first so that no worker of an earlier choice delivers over the list loaded here; it also
  // drops a waiting jump.
  stopWorkers();
  emptyList(*persons_);
  // The list about to be loaded is emptied as well, so a failed read leaves no old rows standing.
  emptyList(*companies_);
  try {
    QuickSearchRead first;
    // Asks for one row more than is shown. If exactly kFirstBatchRows rows come, the list is
    // complete; if the extra one comes too, it is cut off again and a worker reads everything.
    first.firstRows = grid::kFirstBatchRows + 1;
    std::shared_ptr<grid::MemTable> rows = defaultListReader()(transaction_, which, first);
    const bool more = rows->rowCount() > grid::kFirstBatchRows;
    if (more) rows = std::make_shared<grid::MemTable>(rows->firstRows(grid::kFirstBatchRows));
    showTable(modelOf(which), std::move(rows));
    // Has to follow showTable: startWorker hands the model's view to the worker as the order to
    // sort by, and the first table is what sets that view.
    if (more) listLoad_ = startWorker(which, QString(), false);
  } catch (const std::exception& e) {
    ui::showMessage(queryFailedText());
    core::ConsoleLogException(e, which == Personen ? QStringLiteral("qv_quicksearch.LoadPersonen")
                                                   : QStringLiteral("qv_quicksearch.LoadFirma"));
  }
  // Stands after the try block, so a failed read also switches to the chosen grid, which is then
  // empty.
  views->setCurrentWidget(which == Personen ? ViewPersonen : ViewFirma);
}

// Builds both halves of a worker's job: read, which uses the transaction passed to it instead of
// transaction_, and deliver, which hands the result to rowsArrived. The caller must store the
// returned pointer in listLoad_ or search_, because the handlers below compare against those
// members.
QuickSearchListThread* Tqv_quicksearch::startWorker(SearchIn which, const QString& containing, bool search) {
  // The reader, the list and the text are captured by value, so later changes in the dialog do not
  // reach a running read; only the cancel flag is shared with it.
  auto read = [reader = reader_, which, containing](db::Transaction& transaction, const std::atomic_bool& cancel) {
    QuickSearchRead request;
    request.containing = containing;
    request.cancel = &cancel;
    return reader(transaction, which, request);
  };
  auto deliver = [this, which, search](std::shared_ptr<grid::MemTable> table, grid::TableViewRows rows,
                                       const grid::TableViewDefinition& sortedFor) {
    rowsArrived(which, std::move(table), std::move(rows), sortedFor, search);
  };
  auto* worker = new QuickSearchListThread(std::move(read), modelOf(which).view(), std::move(deliver), this);
  connect(worker, &database::StdVelmDataThread::Failed, this, [this, worker, which](const QString& message) {
    // A replaced worker matches neither member any more, so its failure shows no message and does
    // not empty the newer list.
    if (worker == listLoad_ || worker == search_) workerFailed(which, message);
  });
  // A worker that ended or was replaced goes away once its thread is done.
  connect(worker, &QThread::finished, this, [this, worker] {
    // The members may already point to a newer worker, so each is cleared only if it still holds
    // this one; otherwise busy() would turn false while the newer worker reads.
    if (worker == listLoad_) listLoad_ = nullptr;
    if (worker == search_) search_ = nullptr;
    worker->deleteLater();
  });
  worker->start();
  return worker;
}

// Swaps in what a worker delivered. After a complete list the picked row is found again by its id
// and then a waiting jump is made, so typed text wins over the picked row. After a search the
// first hit becomes current, and "Weiter" is enabled only if there are hits.
void Tqv_quicksearch::rowsArrived(SearchIn which, std::shared_ptr<grid::MemTable> table, grid::TableViewRows rows,
                                  const grid::TableViewDefinition& sortedFor, bool search) {
  grid::GridModel& model = modelOf(which);
  grid::GridTableView& view = which == Personen ? *ViewPersonen : *ViewFirma;
  // The row picked among the first rows stays the current one in the
  // complete list.
  const int keyColumn = model.table() ? model.table()->columnIndex(which == Personen ? u"AP_ID" : u"ADRESS_ID") : -1;
  const QModelIndex picked = view.tableView()->currentIndex();
  // Read before the table is replaced, because these row numbers belong to the old one.
  const int pickedRow = picked.isValid() ? model.tableRow(picked.row()) : -1;
  const std::optional<std::int64_t> pickedKey = !search && keyColumn >= 0 && pickedRow >= 0
                                                    ? std::optional(model.table()->number(pickedRow, keyColumn))
                                                    : std::nullopt;
  // The order made on the worker holds unless the user sorted meanwhile.
  if (model.view() == sortedFor)
    model.setTableInOrder(std::move(table), std::move(rows));
  else
    model.setTable(std::move(table));
  view.applyColumnWidths();
  // Row 0 is the fallback when no row was picked or its id is not in the new list; -1 stands for
  // an empty list, which gets no current row.
  int current = model.rowCount() > 0 ? 0 : -1;
  // keyColumn was looked up in the old table, so this relies on both reads giving their columns in
  // the same order.
  if (pickedKey)
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.tableRow(row) >= 0 && model.table()->number(model.tableRow(row), keyColumn) == *pickedKey) {
        current = row;
        break;
      }
  if (current >= 0) view.tableView()->setCurrentIndex(model.index(current, 0));
  if (search) {
    btn_weiter->setEnabled(model.dataRowCount() > 0);
  } else if (!pendingJump_.isEmpty()) {
    grid::jumpToRowStartingWith(*view.tableView(), pendingJump_);
    pendingJump_.clear();
  }
}

// Takes the first rows away too, so no partial list is left standing as if it were complete. A
// failed tolerant search also ends here and is logged under the name of its list.
void Tqv_quicksearch::workerFailed(SearchIn which, const QString& message) {
  emptyList(modelOf(which));
  ui::showMessage(queryFailedText());
  core::ConsoleLog((which == Personen ? QStringLiteral("qv_quicksearch.LoadPersonen: ")
                                      : QStringLiteral("qv_quicksearch.LoadFirma: ")) +
                       message,
                   1);
}

// Running workers deliver nothing more; they end on their own.
void Tqv_quicksearch::stopWorkers() {
  for (QuickSearchListThread* worker : {listLoad_, search_})
    if (worker != nullptr) worker->cancel();
  // Clearing the pointers loses nothing, as a cancelled worker is deleted by its own finished
  // handler. busy() turns false at once, even if the thread still runs.
  listLoad_ = nullptr;
  search_ = nullptr;
  pendingJump_.clear();
}

grid::GridModel& Tqv_quicksearch::modelOf(SearchIn which) const { return which == Personen ? *persons_ : *companies_; }

Tqv_quicksearch::SearchIn Tqv_quicksearch::shownList() const {
  // Any index other than Personen, including -1 for no entry, counts as the company list.
  return styp->currentIndex() == Personen ? Personen : Firmenadressen;
}

void Tqv_quicksearch::stypChange() {
  if (styp->currentIndex() == Personen)
    LoadPersonen();
  else
    LoadFirma();
}

// When jumping, there is a current row to take right away, so "Weiter" is on. A tolerant search
// has to deliver hits first, so the button stays off until rowsArrived enables it. The rows shown
// are not touched.
void Tqv_quicksearch::tolerantClick() {
  const bool on = tolerant->isChecked();
  hintPanel->setVisible(!on);
  btn_weiter->setEnabled(!on);
}

// The hits replace the list when they arrive; the complete list still
// being read would overwrite them and is dropped.
void Tqv_quicksearch::tolerantSearch(const QString& text) {
  stopWorkers();
  // Stays off if the search fails, as only rowsArrived switches it on again.
  btn_weiter->setEnabled(false);
  search_ = startWorker(shownList(), text, true);
}

void Tqv_quicksearch::searchtxtKeyPress(QChar key) {
  const QString text = prospectiveText(searchtxt->text(), key);
  // Comes before any worker is touched, so deleting the last character neither starts a search nor
  // stops a running one.
  if (text.isEmpty()) return;
  // While the complete list is being read, only the newest jump is kept: typing "a" and then "l"
  // leaves just "al" waiting.
  if (tolerant->isChecked())
    tolerantSearch(text);
  else if (listLoad_ != nullptr)
    pendingJump_ = text;
  else
    grid::jumpToRowStartingWith(*shownView().tableView(), text);
}

bool Tqv_quicksearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchtxt && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Backspace is recognised by its key code, since its text is not printable and would fail the
    // test below.
    if (key->key() == Qt::Key_Backspace)
      searchtxtKeyPress(QChar(8));
    else if (!key->text().isEmpty() && key->text().front().isPrint())
      searchtxtKeyPress(key->text().front());
  }
  return QDialog::eventFilter(watched, event);
}

grid::GridTableView& Tqv_quicksearch::shownView() const {
  return styp->currentIndex() == Personen ? *ViewPersonen : *ViewFirma;
}

int Tqv_quicksearch::shownRowCount() const {
  const grid::GridModel* model = shownView().model();
  return model->table() ? model->dataRowCount() : 0;
}

// Reads from the table behind the shown grid, so it also works among the first rows while a worker
// is still reading. The caller owns the result.
std::unique_ptr<TQuickSearchResult> Tqv_quicksearch::currentHit() const {
  const grid::GridModel& model = *shownView().model();
  const QModelIndex current = shownView().tableView()->currentIndex();
  if (!model.table() || !current.isValid()) return nullptr;
  const int row = model.tableRow(current.row());
  if (row < 0) return nullptr;
  const grid::MemTable& table = *model.table();
  auto hit = std::make_unique<TQuickSearchResult>();
  hit->AdressId = static_cast<int>(table.number(row, table.columnIndex(u"ADRESS_ID")));
  if (styp->currentIndex() == Personen) {
    hit->Text = table.text(row, table.columnIndex(u"PERSONBEZ"));
    hit->ApId = static_cast<int>(table.number(row, table.columnIndex(u"AP_ID")));
  } else {
    hit->Text = table.text(row, table.columnIndex(u"FIRMABEZ"));
    // A company hit has no contact person, which -1 marks.
    hit->ApId = -1;
  }
  return hit;
}

void Tqv_quicksearch::Button3Click() {
  try {
    for (auto [view, name] : {std::pair{ViewFirma, kCompanyLayout}, std::pair{ViewPersonen, kPersonLayout}}) {
      grid::GridModel* model = view->model();
      // A list that was not opened in this run has no table to take column names from; its stored
      // layout stays as it is.
      if (!model->table()) continue;
      // Has to come before layoutOfView, which takes the widths from the model's view.
      view->storeColumnWidths();
      writeStoredGridLayout(name, grid::layoutOfView(*model->table(), model->view()));
    }
    // Written after the layouts: if one of them fails, the switch is not stored, while a layout
    // already written remains.
    writeTolerantSearch(tolerant->isChecked());
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_quicksearch.Button3Click"));
    ui::showMessage(ui::translate("Einstellung konnte in Windows Registry nicht gespeichert werden."));
  }
}

}  // namespace velmora::desk
