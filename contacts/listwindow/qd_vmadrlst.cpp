/*
 * Runs the address-list window: builds the side panels, tabs and popup, shows the table handed to
 * it, and turns links and menu items into command words for ExecuteCommand. Rows come in through
 * showRows, which fills the lookup columns and puts the table into one grid model that the list
 * and card views share. A tab change goes through pageChanging, which selects contact or add-on
 * rows on demand and returns to the previous tab when there are none. Two flags mark changes the
 * program makes itself: applyingRows_ for the view and pageChangeSuspended_ for the tabs. Closing
 * goes through done, which saves the layout once.
 */
#include "contacts/listwindow/qd_vmadrlst.h"

#include "contacts/listwindow/captioned_grid_model.h"
#include "contacts/listwindow/list_grid_model.h"
#include "contacts/listwindow/list_rules.h"
#include "core/controls/icon_holder.h"
#include "core/log/velmconsole.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "database/rights/common_user_rights.h"
#include "database/rights/system_rights.h"
#include "platform/grid/views/grid_card_view.h"
#include "platform/grid/views/grid_table_view.h"
#include "platform/ui/message_service.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>

namespace velmora::contacts {

namespace {

// Each of these texts is passed to the panel as its caption, and is also its object name and its
// key in panels_. The lookups below dereference the result without a null check, so a panel must
// be added under the same constant that is used to find it.
const QString kAdresse = QStringLiteral("Adresse");
const QString kMarketing = QStringLiteral("Marketing");
const QString kAdressliste = QStringLiteral("Adressliste");
const QString kAnsicht = QStringLiteral("Ansicht");
const QString kExport = QStringLiteral("Export");
const QString kCard = QStringLiteral("Kartenansicht");
const QString kAddOnAnsicht = QStringLiteral("Ansicht für AddOn");
constexpr int kMoveImageLeft = 250;

// Wraps a table in a shared pointer whose deleter does nothing, because the grid models take
// shared pointers while the table belongs to someone else. The pointer does not keep the table
// alive: its owner must keep it for as long as a model shows it.
std::shared_ptr<const grid::MemTable> unowned(const grid::MemTable* table) {
  return std::shared_ptr<const grid::MemTable>(table, [](const grid::MemTable*) {});
}

}  // namespace

// The services are kept by reference, so they must outlive the window. The panels are built before
// bindRights, which looks them up, and the tabs before pageChanging is connected.
TQD_VMADRLST::TQD_VMADRLST(const ListWindowServices& services, ListWindowList list, QWidget* parent)
    : QDialog(parent),
      services_(services),
      list_(std::move(list)),
      saver_(services.documents, services.cacheFolder),
      contact_(services) {
  setObjectName(QStringLiteral("TQD_VMADRLST"));
  setWindowTitle(list_.AKTION_NAME.isEmpty() ? QStringLiteral("Adressliste") : list_.AKTION_NAME);
  resize(1100, 700);
  saver_.AKTION_ID = list_.AKTION_ID;
  contact_.AktionId = list_.AKTION_ID;
  contact_.ListName = list_.AKTION_NAME;

  // The panels fill the window's first 250 pixels, so the move image
  // stands at left 250 beside them and at the left edge in full screen.
  auto* layout = new QHBoxLayout(this);
  // The left margin and the spacing are both 0, so the panels' fixed width alone sets the image's
  // position: 0 + 250 = 250. Any other value here would shift it.
  layout->setContentsMargins(0, 6, 6, 6);
  layout->setSpacing(0);
  sidePanels_ = new QWidget(this);
  sidePanels_->setObjectName(QStringLiteral("sidePanels"));
  sidePanels_->setFixedWidth(kMoveImageLeft);
  buildPanels(sidePanels_);
  layout->addWidget(sidePanels_);
  moveImage_ = new QToolButton(this);
  moveImage_->setObjectName(QStringLiteral("MoveImage"));
  moveImage_->setAutoRaise(true);
  moveImage_->setToolTip(QStringLiteral("Vollbild"));
  moveImage_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  connect(moveImage_, &QToolButton::clicked, this, [this] { ToggleFullScreen(); });
  layout->addWidget(moveImage_);
  showMoveImage(QStringLiteral("SPLVERT"));

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("cxPageControl1"));
  listStack_ = new QStackedWidget(pages_);
  listView_ = new grid::GridTableView(listStack_);
  listView_->setObjectName(QStringLiteral("cxGrid2DBTableView1"));
  // The lambda reads dataFieldCaptions_ at each call, so captions set later by setDataFieldColumns
  // are found although the model is created first.
  model_ =
      new ListGridModel([this](const grid::MemTable& table, int column) { return captionOf(table, column); }, this);
  listView_->setModel(model_);
  listView_->tableView()->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows can be marked at once; selectedRows collects them for the actions that work on
  // more than one address.
  listView_->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listView_->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
  cardView_ = new grid::GridCardView(listStack_);
  cardView_->setObjectName(QStringLiteral("cxGrid2DBCardView1"));
  listStack_->addWidget(listView_);
  listStack_->addWidget(cardView_);
  pages_->addTab(listStack_, QStringLiteral("Adressen"));

  contactView_ = new grid::GridTableView(pages_);
  contactView_->setObjectName(QStringLiteral("ContactGrid"));
  contactModel_ = new CaptionedGridModel(
      [](const grid::MemTable& table, int column) { return TvmContact::captionOf(table.column(column).name); }, this);
  contactView_->setModel(contactModel_);
  pages_->addTab(contactView_, QStringLiteral("Kontakte"));
  layout->addWidget(pages_, 1);

  buildPopup();
  // The popup is prepared before it opens, so its visible items and check mark match the row that
  // has the focus at that moment.
  connect(listView_->tableView(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    preparePopup();
    popup_->popup(listView_->tableView()->viewport()->mapToGlobal(at));
  });
  // Passes on view changes only when rows are shown and the window is not putting a table in
  // itself. Without the applyingRows_ test, each new table could report a column change that the
  // user never made.
  connect(model_, &grid::GridModel::viewChanged, this, [this] {
    if (onColumnsChanged && shown_ && !applyingRows_) onColumnsChanged();
  });
  // Connected only after both tabs exist: QTabWidget already emits currentChanged when its first
  // tab is added, and pageChanging would then run on a half-built window.
  connect(pages_, &QTabWidget::currentChanged, this, &TQD_VMADRLST::pageChanging);
  // A failure in the rights or the script registration is logged and the window still opens.
  try {
    bindRights();
    registerForScripts();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" TQD_VMADRLST.FormCreate"));
  }
  pages_->setCurrentIndex(0);
  // Called directly because tab 0 is already current, so the line above emits no signal and
  // pageChanging does not set the panels' first state.
  showListState();
}

// Withdraws the scripter only if the service still points to this window's own one. If another
// scripter has been registered since, it stays in place; without the withdrawal the service would
// keep a pointer to a destroyed member.
TQD_VMADRLST::~TQD_VMADRLST() {
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts && scripts->ScriptComp == &formScripter_) scripts->ScriptComp = nullptr;
}

// Does nothing unless the script mode is above 0 and a script service exists. Scripts reach the
// list grid under the name AdressGrid, so that name is part of what they depend on.
void TQD_VMADRLST::registerForScripts() {
  if (services_.scriptMode <= 0) return;
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (!scripts) return;
  formScripter_.setObjectName(QStringLiteral("velmScript"));
  formScripter_.addObject(QStringLiteral("AdressGrid"), listView_);
  scripts->ScriptComp = &formScripter_;
}

// The name is also stored as a property, so the picture now shown can be told from the button.
// Without an icon holder or a picture the icon size falls back to 9 by 100, which keeps a tall,
// narrow strip.
void TQD_VMADRLST::showMoveImage(const QString& name) {
  const QPixmap picture = core::IconHolder() ? core::IconHolder()->GetPicture(name) : QPixmap();
  moveImage_->setProperty("picture", name);
  moveImage_->setIcon(QIcon(picture));
  moveImage_->setIconSize(picture.isNull() ? QSize(9, 100) : picture.size());
}

void TQD_VMADRLST::buildPanels(QWidget* side) {
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(6, 0, 6, 0);
  // The caption button of the customize manager: only in customising mode,
  // and disabled until the program has that manager.
  customizeButton_ = new QToolButton(side);
  customizeButton_->setObjectName(QStringLiteral("CaptionButtonC"));
  customizeButton_->setText(QStringLiteral("C"));
  customizeButton_->setToolTip(QStringLiteral("Anpassen (nicht verfügbar)"));
  customizeButton_->setEnabled(false);
  customizeButton_->setVisible(services_.customizeMode == 1);
  column->addWidget(customizeButton_, 0, Qt::AlignRight);
  // Builds one panel from pairs of link text and command word. The texts are read as UTF-8 because
  // they contain umlauts, the words as Latin-1. For example, the pair "Telefonaktion" and "TELAKT"
  // gives a link that ends in ExecuteCommand("TELAKT"), the same call the popup item with that
  // word makes.
  const auto add = [&](const QString& caption, std::initializer_list<std::pair<const char*, const char*>> links) {
    auto* panel = new CommandPanel(caption, side);
    panel->setObjectName(caption);
    for (const auto& [text, word] : links) {
      const QString w = QString::fromLatin1(word);
      // Serial letters wait for the correspondence module; the list prints
      // for the program's print choice.
      const bool available = w != u"MERGE" && w != u"PRINTLIST";
      panel->addLink(QString::fromUtf8(text), w, available);
    }
    connect(panel, &CommandPanel::command, this, [this](const QString& word) { ExecuteCommand(word); });
    column->addWidget(panel);
    panels_.insert(caption, panel);
  };
  add(kAdresse, {{"Im Desktop anzeigen", "DESK"}, {"Deaktivieren", "DEAKTIV"}, {"Aktivieren", "AKTIV"}});
  add(kMarketing, {{"Serienbriefe", "MERGE"}, {"Telefonaktion", "TELAKT"}, {"Verwendbarkeit prüfen", "MARKT"}});
  add(kAdressliste,
      {{"Selektion ändern", "EDITSEL"}, {"Drucken über Excel", "PRINT"}, {"Listen drucken", "PRINTLIST"}});
  add(kAnsicht, {{"Spalten bearbeiten", "ADDFIELDS"},
                 {"Fußzeilen an/aus", "FOOTS"},
                 {"Filtern...", "FILTER"},
                 {"Kartenansicht", "CARD"},
                 {"Vollbild", "FULLSCR"},
                 {"Als Datei speichern...", "SAVELIST"},
                 {"Von Datei laden...", "OPENLIST"}});
  // The card panel takes the place of "Ansicht" while the cards show.
  add(kCard, {{"Zurück zur Liste", "BACK"}});
  add(kExport, {{"Excel", "EXCEL"}, {"HTML", "HTML"}, {"XML", "XML"}, {"Text", "TEXT"}});
  add(kAddOnAnsicht, {{"Fußzeilen an/aus", "FOOTS"},
                      {"Filtern...", "FILTER"},
                      {"Vollbild", "FULLSCR"},
                      {"Ansicht speichern ", "SAVELIST"}});
  column->addStretch(1);
  weiter_ = new QPushButton(QStringLiteral("Weiter"), side);
  weiter_->setObjectName(QStringLiteral("btn_weiter"));
  // Switches on the result navigation first, then ends the dialog with 1. Going through done means
  // the layout is saved on this way out too.
  connect(weiter_, &QPushButton::clicked, this, [this] {
    if (services_.switchOnResultNavigation) services_.switchOnResultNavigation();
    done(ShowInMainWindow);
  });
  column->addWidget(weiter_);
}

void TQD_VMADRLST::buildPopup() {
  popup_ = new QMenu(this);
  // The handler keeps the bare pointer to the word, not a copy, so callers must pass string
  // literals, which live as long as the program.
  const auto item = [this](QMenu* menu, const QString& text, const char* word) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(word));
    connect(action, &QAction::triggered, this, [this, word] { ExecuteCommand(QString::fromLatin1(word)); });
    return action;
  };
  deactivateItem_ = item(popup_, QStringLiteral("Adresse für Listen deaktivieren"), "DEAKTIV");
  activateItem_ = item(popup_, QStringLiteral("Adresse für Listen aktivieren"), "AKTIV");
  item(popup_, QStringLiteral("Adresse anzeigen..."), "DESK");
  workerMenu_ = popup_->addMenu(QStringLiteral("Mitarbeiter zuweisen"));
  workerMenu_->setObjectName(QStringLiteral("WorkerMenu"));
  // The item's own handler assigns the user; the rows then show the change.
  connect(workerMenu_, &QMenu::triggered, this, [this] { refreshRows(); });
  QMenu* listMenu = popup_->addMenu(QStringLiteral("Liste"));
  item(listMenu, QStringLiteral("Selektion ändern..."), "EDITSEL");
  item(listMenu, QStringLiteral("Drucken über Excel"), "PRINT");
  QMenu* allMenu = popup_->addMenu(QStringLiteral("Alle Adressen"));
  item(allMenu, QStringLiteral("Serienbriefe..."), "MERGE")->setEnabled(false);
  item(allMenu, QStringLiteral("Telefonaktion..."), "TELAKT");
  item(allMenu, QStringLiteral("Verwendbarkeit prüfen..."), "MARKT");
  footerItem_ = item(popup_, QStringLiteral("Fußzeile"), "FOOTS");
  footerItem_->setCheckable(true);
  // The popup is built in the constructor, when shown_ is still null. The worker menu therefore
  // gets two functions instead of values, and reads the table and the selected rows when it needs
  // them.
  if (services_.fillWorkerMenu)
    services_.fillWorkerMenu(
        workerMenu_, [this] { return shown_; }, [this] { return selectedRows(); });
  workerMenu_->menuAction()->setEnabled(static_cast<bool>(services_.fillWorkerMenu));
}

// Exactly one of the two lock items is visible. A SPERRE_AUTHORITY of 0 in the focused row offers
// deactivating; any other number offers activating, and so do an empty grid, no table or a table
// without that column.
void TQD_VMADRLST::preparePopup() {
  const int row = focusedTableRow();
  const int lock = shown_ ? shown_->columnIndex(u"SPERRE_AUTHORITY") : -1;
  const bool active = row >= 0 && lock >= 0 && shown_->number(row, lock) == 0;
  deactivateItem_->setVisible(active);
  activateItem_->setVisible(!active);
  footerItem_->setChecked(model_->footerVisible());
  if (services_.updateWorkerMenu && shown_)
    services_.updateWorkerMenu(workerMenu_, *shown_, row, static_cast<int>(selectedRows().size()));
}

// Ties each right to the panel it governs; the marketing panel is entered under two rights. The
// panels must already be in panels_. Without a rights service nothing is applied and the panels
// stay as they were built.
void TQD_VMADRLST::bindRights() {
  rights_ = std::make_unique<database::TvmSystemRights>();
  const struct {
    const char* right;
    const QString& panel;
  } bound[] = {{"#003#ADRLISTEDITSEL", kAdressliste},
               {"#003#MSGMERGE", kMarketing},
               {"#003#TAUSABLE", kMarketing},
               {"#003#ADRLSTGRPANSICHT", kAnsicht},
               {"#003#ADRLSTGRPEXPORT", kExport}};
  for (const auto& b : bound) {
    database::TvmSystemRight* entry = rights_->Add();
    entry->RightID = QString::fromLatin1(b.right);
    entry->AddComponent(panels_.value(b.panel));
  }
  if (services_.rights) {
    rights_->SetUserRights(services_.rights);
    rights_->Apply();
  }
}

CommandPanel* TQD_VMADRLST::panel(const QString& caption) const { return panels_.value(caption); }

grid::GridModel* TQD_VMADRLST::listModel() const { return model_; }

bool TQD_VMADRLST::cardShown() const { return listStack_->currentWidget() == cardView_; }

QString TQD_VMADRLST::captionOf(const grid::MemTable& table, int column) const {
  return listCaption(table, column, dataFieldCaptions_);
}

// Captions are keyed by the upper-case field name, so names that differ only in case share one
// entry and the last one in the list wins.
void TQD_VMADRLST::setDataFieldColumns(const QList<ListDataFieldColumn>& columns) {
  dataFields_ = columns;
  dataFieldCaptions_.clear();
  for (const ListDataFieldColumn& c : columns) dataFieldCaptions_.insert(c.fieldName.toUpper(), c.caption);
}

// Takes effect at once when rows are shown; otherwise showRows applies it to the first table. It
// is kept in both cases.
void TQD_VMADRLST::setPendingLayout(const grid::GridLayout& layout) {
  pendingLayout_ = layout;
  hasPendingLayout_ = true;
  if (shown_) model_->setView(grid::viewOfLayout(*shown_, pendingLayout_));
}

grid::GridLayout TQD_VMADRLST::currentLayout() const {
  grid::GridLayout layout = shown_ ? grid::layoutOfView(*shown_, model_->view()) : pendingLayout_;
  // Whether the data fields are shown comes from GridTag, not from the view, so it is set on both
  // kinds of layout: 1 means shown, any other value not.
  layout.dataFieldsShown = GridTag == 1;
  return layout;
}

// A null table only clears shown_. The next table then counts as the first again and gets a layout
// anew.
void TQD_VMADRLST::showRows(grid::MemTable* table) {
  const bool first = shown_ == nullptr;
  shown_ = table;
  if (!table) return;
  fillLookupColumns(*table, lookups_);
  // Not a change by the user: the column loading stays where it is.
  const QScopedValueRollback<bool> applying(applyingRows_, true);
  // Only the first table gets a layout here: the pending one if there is one, otherwise the
  // designed view. For later tables no layout is applied, so a reload does not push the stored
  // layout over what the user has changed since.
  if (first) {
    model_->setTable(unowned(table));
    model_->setView(hasPendingLayout_ ? grid::viewOfLayout(*table, pendingLayout_) : designedView(*table));
  } else {
    model_->setTable(unowned(table));
  }
  listView_->applyColumnWidths();
  cardView_->setGridModel(model_);
}

// Shows changed values of the same table, for instance after a user was assigned from the worker
// menu. The lookup columns are filled again first, because they are derived from the other values.
void TQD_VMADRLST::refreshRows() {
  if (!shown_) return;
  fillLookupColumns(*shown_, lookups_);
  // Copied before the table is set again and put back afterwards, so the user's columns and order
  // do not depend on what setTable does to the view.
  const grid::TableViewDefinition view = model_->view();
  const QScopedValueRollback<bool> applying(applyingRows_, true);
  model_->setTable(unowned(shown_));
  model_->setView(view);
}

// Turns the focused grid row into a table row; the two can differ because the grid has its own
// view of the table. Without a focused row the first grid row counts, and an empty grid gives -1,
// which callers must check.
int TQD_VMADRLST::focusedTableRow() const {
  const QModelIndex current = listView_->tableView()->currentIndex();
  if (!current.isValid()) return model_->rowCount() > 0 ? model_->tableRow(0) : -1;
  return model_->tableRow(current.row());
}

// The set removes duplicates and sorts by table row: grid rows that stand for table rows 7, 2 and
// 7 give 2, 7. Grid rows without a table row give a negative number and are left out. The result
// is empty only when there is no focused row to fall back on either.
std::vector<int> TQD_VMADRLST::selectedRows() const {
  std::set<int> rows;
  if (QItemSelectionModel* selection = listView_->tableView()->selectionModel())
    for (const QModelIndex& index : selection->selectedRows())
      if (const int row = model_->tableRow(index.row()); row >= 0) rows.insert(row);
  if (rows.empty())
    if (const int row = focusedTableRow(); row >= 0) rows.insert(row);
  return {rows.begin(), rows.end()};
}

// Removing a tab can change the current one, so pageChanging is held off meanwhile. QTabWidget
// does not delete the removed page, so contactView_ stays valid, and a second call finds index -1
// and does nothing.
void TQD_VMADRLST::hideContactsTab() {
  const int index = pages_->indexOf(contactView_);
  if (index >= 0) {
    pageChangeSuspended_ = true;
    pages_->removeTab(index);
    pageChangeSuspended_ = false;
  }
}

// Only describes the appointments tab: table, key, fields and grid columns. The rows are selected
// when the user opens the tab, in pageChanging. If the tab could not be made, CreateAddOnTab has
// already shown the message and nothing is set up.
void TQD_VMADRLST::LoadModuls() {
  try {
    TAddOnGrid* appointments = CreateAddOnTab(QStringLiteral("Termin"));
    if (!appointments) return;
    appointments->Table = QStringLiteral("TERMIN");
    appointments->KeyField = QStringLiteral("ADRESS_IDV");
    appointments->FieldList = {
        QStringLiteral("ADRESSE.ADRESS_ID"), QStringLiteral("TERMIN.ART"),        QStringLiteral("TERMIN.INHABER"),
        QStringLiteral("TERMIN.DATUM"),      QStringLiteral("TERMIN.UHRZEIT"),    QStringLiteral("TERMIN.ENDDATE"),
        QStringLiteral("TERMIN.BETREFF"),    QStringLiteral("TERMIN.USETIME"),    QStringLiteral("TERMIN.CREATOR"),
        QStringLiteral("TERMIN.CREATED"),    QStringLiteral("TERMIN.CREATEDTIME")};
    appointments->RowHeight = 32;
    const struct {
      const char* caption;
      const char* field;
      int width;
    } columns[] = {{"Art", "ART", 57},
                   {"Für", "Mitarbeiter", 120},
                   {"Firma/Nachname", "ADRESS_ID", 120},
                   {"Dautm (Start)", "Begintam", 90},
                   {"Uhrzeit (Start)", "Begintum", 90},
                   {"Dautm (Ende)", "Endetam", 90},
                   {"Betreff", "BETREFF", 200},
                   {"Typ", "Termintyp", 40},
                   {"Erstellt durch", "Erstelltdurch", 70},
                   {"Erstellt am", "Erstelltam", 70},
                   {"Erstellt um ", "Erstelltum", 70}};
    for (const auto& c : columns)
      appointments->AddColumn(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), -1, c.width, true);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TQD_VMADRLST.LoadModuls"));
  }
}

// The window owns the add-on and the caller gets a plain pointer. It stays valid when more tabs
// are added, because the vector moves only the owning pointers, not the objects. If no view could
// be made, the add-on is destroyed on return.
TAddOnGrid* TQD_VMADRLST::CreateAddOnTab(const QString& caption) {
  auto addOn = std::make_unique<TAddOnGrid>(services_, caption);
  addOn->AktionId = list_.AKTION_ID;
  addOn->ListName = list_.AKTION_NAME;
  // Adding the tab and going back to the first one are not the user's choice, so neither may start
  // a selection in pageChanging.
  pageChangeSuspended_ = true;
  QWidget* view = addOn->makeView(pages_);
  const int index = view ? pages_->addTab(view, caption) : -1;
  pages_->setCurrentIndex(0);
  pageChangeSuspended_ = false;
  if (index < 0) {
    ui::showMessage(
        QStringLiteral("Customize Error -please inform your administrator. modul %1 not passed validation test. #75")
            .arg(caption));
    return nullptr;
  }
  addOns_.push_back(std::move(addOn));
  return addOns_.back().get();
}

TAddOnGrid* TQD_VMADRLST::addOnTab(const QString& caption) const {
  for (const auto& a : addOns_)
    if (a->Caption == caption) return a.get();
  return nullptr;
}

// Runs after the tab has already changed, so a tab without rows is refused by switching back.
// lastPage_ is set only once a page has been accepted: with lastPage_ 0, a click on tab 1 that
// finds no contacts leads back to 0.
void TQD_VMADRLST::pageChanging(int index) {
  if (pageChangeSuspended_) return;
  // The flag is needed because setCurrentIndex emits currentChanged again, which would otherwise
  // run this method a second time from within itself.
  const auto refuse = [this](const QString& text) {
    if (services_.assistantSays) services_.assistantSays(QStringLiteral("Acknowledge"), text);
    pageChangeSuspended_ = true;
    pages_->setCurrentIndex(lastPage_);
    pageChangeSuspended_ = false;
  };
  try {
    QWidget* page = pages_->widget(index);
    if (page == contactView_) {
      QString error;
      // Contacts are selected on each change to this tab, not when the window opens. A failed
      // selection shows the error box first and is then refused like an empty one.
      if (!contact_.SelectContacts(&error)) {
        moduleError(QStringLiteral("Kontakte selektieren:"), error);
        refuse(QStringLiteral("Den selektierten Adressen sind keine Kontakte hinterlegt."));
        return;
      }
      if (contact_.DataSet().rowCount() == 0) {
        refuse(QStringLiteral("Den selektierten Adressen sind keine Kontakte hinterlegt."));
        return;
      }
      contactModel_->setTable(unowned(&contact_.DataSet()));
      panels_.value(kAdresse)->hide();
      panels_.value(kAnsicht)->hide();
      panels_.value(kCard)->hide();
      panels_.value(kAddOnAnsicht)->hide();
      contactView_->tableView()->resizeColumnsToContents();
      lastPage_ = index;
      return;
    }
    // Add-on tabs are recognised by their view, not by their index, so it does not matter how many
    // there are or whether the contacts tab has been removed.
    for (const auto& addOn : addOns_) {
      if (addOn->view() != page) continue;
      QString error;
      if (!addOn->Select(&error)) {
        moduleError(QStringLiteral("AddOn selektieren:"), error);
        refuse(QStringLiteral("Den selektierten Adressen sind keine %1 hinterlegt.").arg(addOn->Table));
        return;
      }
      if (addOn->DataSet().rowCount() == 0) {
        refuse(QStringLiteral("Den selektierten Adressen sind keine %1 hinterlegt.").arg(addOn->Table));
        return;
      }
      showAddOnState();
      addOn->view()->tableView()->resizeColumnsToContents();
      lastPage_ = index;
      return;
    }
    // Reached when the page is neither the contacts nor an add-on, so it is the address list. The
    // other tabs' data is closed here and selected again on the next visit.
    contact_.Close();
    contactModel_->setTable(nullptr);
    for (const auto& addOn : addOns_) addOn->Close();
    showListState();
    lastPage_ = index;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TQD_VMADRLST.cxPageControl1PageChanging"));
  }
}

// The view panel and the card panel exclude each other, depending on which of the two views the
// stack shows. The add-on panel belongs only to add-on tabs.
void TQD_VMADRLST::showListState() {
  panels_.value(kAdresse)->show();
  panels_.value(kAnsicht)->setVisible(!cardShown());
  panels_.value(kCard)->setVisible(cardShown());
  panels_.value(kAddOnAnsicht)->hide();
}

void TQD_VMADRLST::showAddOnState() {
  panels_.value(kAdresse)->hide();
  panels_.value(kAnsicht)->hide();
  panels_.value(kCard)->hide();
  panels_.value(kAddOnAnsicht)->show();
}

void TQD_VMADRLST::moduleError(const QString& where, const QString& message) {
  ui::messageBox(ui::MessageKind::Error, QString(),
                 QStringLiteral("In einem Modul \"%1\" ist ein Außnahmefehler aufgetreten. Die betroffenen "
                                "Programmbereiche wurden deaktiviert.")
                     .arg(where + QLatin1Char(' ') + message),
                 ui::Button::Ok);
}

// closed_ is set before onClosing runs, so a second call, even from within that callback, neither
// calls it again nor saves twice. Qt's 0 for a rejected dialog is turned into 2: Escape gives 2,
// while "Weiter" passes its 1 through unchanged.
void TQD_VMADRLST::done(int result) {
  if (!closed_) {
    closed_ = true;
    if (onClosing) onClosing();
    saveLayout();
  }
  QDialog::done(result == QDialog::Rejected ? Closed : result);
}

// For a visible dialog, Qt's handler calls reject, which leads to done, so the window's close
// button also saves the layout and returns 2.
void TQD_VMADRLST::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }

void TQD_VMADRLST::saveLayout() {
  try {
    saver_.Layout = currentLayout();
    saver_.GridTag = GridTag;
    // Saved only if rows were shown or a layout was set; otherwise a window closed before its rows
    // arrived would store an empty layout. An exception is logged and does not stop the closing,
    // and the lookups are cleared either way.
    if (shown_ || hasPendingLayout_) saver_.Save();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TQD_VMADRLST.FormClose"));
  }
  lookups_.clear();
}

}  // namespace velmora::contacts
