/*
 * Lists, edits and deletes the rows of the session's BRANCHE dataset in a dialog with two pages.
 * The dataset's own state decides whether an edit is in progress, and the page books merely follow
 * it through showPages. Buttons, menu and double click share the same slots; each write is
 * followed by the session's AfterWrite. Closing by accept or reject ends in done(), which asks
 * about an open edit before it lets the form go. Saving and deleting everything also reopen the
 * dataset so that the list is read anew.
 */
#include "desk/industries/frm_branche.h"

#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/masterdata/dataset_grid.h"
#include "desk/masterdata/form_pages.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

// Page indexes valid for both area_view and area_btn, so the pages must be added in this order,
// list first, in each of them.
constexpr int kListPage = 0;
constexpr int kEditPage = 1;
const QString kName = QStringLiteral("BRANCHE");
const QString kDescription = QStringLiteral("BESCHREIBUNG");

QString text(const char* source) { return ui::translate(source); }

// Makes an edit that reads and writes one field of the source's current row. The length limits
// what can be typed into it.
dataset::DBEdit* boundEdit(QWidget* parent, const char* name, dataset::DataSource* source, const QString& field,
                           int length) {
  auto* edit = new dataset::DBEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setDataSource(source);
  edit->setDataField(field);
  edit->setMaxLength(length);
  return edit;
}

}  // namespace

// Builds the form in a fixed order: data source and model first, because the pages bind to them,
// then the pages and buttons, and only then the signal and the opening of the dataset. The
// callbacks of the caller are not set yet at this point.
Tfrm_branche::Tfrm_branche(database::TSYSTEMDATA& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(session) {
  setObjectName(QStringLiteral("frm_branche"));
  setWindowTitle(text("Branchen"));
  ds_branche = new dataset::DataSource(session_.BRANCHE, this);
  ds_branche->setObjectName(QStringLiteral("ds_branche"));
  model_ = new dataset::DatasetModel(session_.BRANCHE, this);
  // A default that the caller may replace. The bubble function takes a reference, hence the check
  // for a null widget.
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) ShowBubbleBesideControl(*at, title, message);
  };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  area_view = new QStackedWidget(this);
  area_view->setObjectName(QStringLiteral("area_view"));
  core::logFailures(" Tfrm_branche.FormCreate", [this] {
    buildListPage(addFormPage(area_view, "Liste"));
    buildEditPage(addFormPage(area_view, "Vorgabe"));
  });
  column->addWidget(area_view, 1);
  buildButtons();
  column->addWidget(area_btn);
  resize(480, 420);

  // Connected only after the buttons and menu exist, since the slot uses them without a null
  // check.
  connect(ds_branche, &dataset::DataSource::refreshControls, this, &Tfrm_branche::ds_brancheDataChange);
  core::logFailures(" Tfrm_branche.FormCreate", [this] {
    // The dataset belongs to the session and may already be open; then its current row is kept.
    if (!session_.BRANCHE->Active()) session_.BRANCHE->Open();
  });
  showPages(kListPage);
  // Sets the first enabled states even if opening sent no signal. The import button stays disabled
  // here because importStandardIndustries is still empty; whoever sets it has to call this slot
  // again.
  ds_brancheDataChange();
}

Tfrm_branche::~Tfrm_branche() = default;

void Tfrm_branche::buildListPage(QWidget* list) {
  cxGrid1DBTableView1 = new QTableView(list);
  cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
  cxGrid1DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
  showDatasetGrid(*cxGrid1DBTableView1, *model_, {{kName, text("Branche")}, {kDescription, text("Beschreibung")}});
  // The description takes what the name leaves of the grid's width.
  cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Neu1 = PopupMenu1->addAction(text("Neu"));
  Neu1->setObjectName(QStringLiteral("Neu1"));
  ndern1 = PopupMenu1->addAction(text("Ändern"));
  ndern1->setObjectName(QStringLiteral("ndern1"));
  Lschen1 = PopupMenu1->addAction(text("Löschen"));
  Lschen1->setObjectName(QStringLiteral("Lschen1"));
  PopupMenu1->addSeparator();
  Allesloeschen1 = PopupMenu1->addAction(text("Alles löschen"));
  Allesloeschen1->setObjectName(QStringLiteral("Allesloeschen1"));
  connect(Neu1, &QAction::triggered, this, &Tfrm_branche::btn_newClick);
  connect(ndern1, &QAction::triggered, this, &Tfrm_branche::btn_editClick);
  connect(Lschen1, &QAction::triggered, this, &Tfrm_branche::btn_delClick);
  connect(Allesloeschen1, &QAction::triggered, this, &Tfrm_branche::Allesloeschen1Click);
  // The position arrives in the coordinates of the table's viewport, not of the table with its
  // headers, so it is mapped from there.
  connect(cxGrid1DBTableView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(cxGrid1DBTableView1->viewport()->mapToGlobal(at)); });
  // A double click works whatever the button states are, which is why btn_editClick checks for a
  // row itself.
  connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this, &Tfrm_branche::btn_editClick);

  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cxGrid1DBTableView1);
}

void Tfrm_branche::buildEditPage(QWidget* edit) {
  branche = boundEdit(edit, "branche", ds_branche, kName, 200);
  beschreibung = boundEdit(edit, "beschreibung", ds_branche, kDescription, 100);
  auto* hint = new QLabel(text("Klicke auf [Weiter], um Deine Eingabe zu speichern. Ein Klick auf \"Zurück\" "
                               "verwirft Deine Eingabe. Branchen ordnen Deine Adressprofile nach Wirtschaftszweig "
                               "oder Beruf."),
                          edit);
  hint->setObjectName(QStringLiteral("HTMLabel1"));
  hint->setWordWrap(true);
  // The button sits on the edit page, so a click normally comes while a row is being edited;
  // btn_importClick deals with that row first.
  btn_import = ui::button(edit, "btn_import", "Standard Branchenschlüssel importieren");
  connect(btn_import, &QPushButton::clicked, this, &Tfrm_branche::btn_importClick);

  auto* layout = new QVBoxLayout(edit);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(text("Branchenbezeichnung"), edit));
  layout->addWidget(branche);
  layout->addWidget(new QLabel(text("Beschreibung (optional)"), edit));
  layout->addWidget(beschreibung);
  layout->addWidget(hint);
  layout->addStretch();
  layout->addWidget(btn_import, 0, Qt::AlignLeft);
}

// Builds the button row as a second page book with the same page order as area_view, so that one
// index can switch both.
void Tfrm_branche::buildButtons() {
  area_btn = new QStackedWidget(this);
  area_btn->setObjectName(QStringLiteral("area_btn"));
  QWidget* list = addFormPage(area_btn, "Liste");
  btn_new = ui::button(list, "btn_new", "Neu...");
  btn_edit = ui::button(list, "btn_edit", "Ändern / Anzeigen...");
  btn_del = ui::button(list, "btn_del", "Löschen");
  btn_close = ui::button(list, "btn_close", "Schließen");
  layOutListButtons(list, {btn_new, btn_edit, btn_del}, btn_close);

  QWidget* edit = addFormPage(area_btn, "Vorgabe");
  btn_cancel = ui::button(edit, "btn_cancel", "Zurück");
  btn_save = ui::button(edit, "btn_save", "Weiter");
  layOutEditButtons(edit, {btn_cancel, btn_save});
  // Keeps the row as high as one button; the pages above take the remaining height.
  area_btn->setFixedHeight(btn_new->sizeHint().height());

  connect(btn_new, &QPushButton::clicked, this, &Tfrm_branche::btn_newClick);
  connect(btn_edit, &QPushButton::clicked, this, &Tfrm_branche::btn_editClick);
  connect(btn_del, &QPushButton::clicked, this, &Tfrm_branche::btn_delClick);
  // Leads to done() through QDialog::accept, like the title bar's close through reject, so both
  // ask about an open edit.
  connect(btn_close, &QPushButton::clicked, this, &Tfrm_branche::accept);
  connect(btn_save, &QPushButton::clicked, this, &Tfrm_branche::btn_saveClick);
  connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_branche::btn_cancelClick);
}

// The only place that switches pages, always both books together. On the edit page the cursor
// starts in the name, the required field.
void Tfrm_branche::showPages(int index) {
  area_view->setCurrentIndex(index);
  area_btn->setCurrentIndex(index);
  if (index == kEditPage) branche->setFocus();
}

// Asks the dataset and not the visible page. A new row (dsInsert) counts as editing just as a
// changed one (dsEdit) does.
bool Tfrm_branche::isEditing() const {
  const auto state = session_.BRANCHE->State();
  return state == dataset::DatasetState::dsEdit || state == dataset::DatasetState::dsInsert;
}

void Tfrm_branche::ds_brancheDataChange() {
  const dataset::Dataset& industries = *session_.BRANCHE;
  // Active() is tested first, so a closed dataset counts as having no rows.
  const bool rows = industries.Active() && !industries.IsEmpty();
  for (QWidget* w : {static_cast<QWidget*>(btn_edit), static_cast<QWidget*>(btn_del)}) w->setEnabled(rows);
  for (QAction* a : {ndern1, Lschen1, Allesloeschen1}) a->setEnabled(rows);
  btn_import->setEnabled(static_cast<bool>(importStandardIndustries));
}

// Returning without calling QDialog::done keeps the form open, which is how a No to the question
// prevents closing. After a Yes the row is already cancelled. industriesChanged runs before the
// dialog is finished, so it must not expect the form to be closed.
void Tfrm_branche::done(int result) {
  if (isEditing() && !askRevert()) return;
  core::logFailures("Tfrm_branche.FormClose", [this] {
    ui::WaitCursor wait(Qt::BusyCursor);
    if (industriesChanged) industriesChanged();
  });
  QDialog::done(result);
}

// ---- commands --------------------------------------------------------------

void Tfrm_branche::btn_newClick() {
  core::logFailures("Tfrm_branche.btn_newClick", [this] {
    // The page is switched after Insert, so if that throws the list stays in view.
    session_.BRANCHE->Insert();
    showPages(kEditPage);
  });
}

void Tfrm_branche::btn_editClick() {
  dataset::Dataset& industries = *session_.BRANCHE;
  if (!industries.Active() || industries.IsEmpty() || isEditing()) return;
  core::logFailures("Tfrm_branche.btn_editClick", [&] {
    industries.Edit();
    showPages(kEditPage);
  });
}

void Tfrm_branche::btn_delClick() {
  dataset::Dataset& industries = *session_.BRANCHE;
  if (!industries.Active() || industries.IsEmpty() || isEditing()) return;
  // The name is put in after translation, so a translated text must keep the "%s".
  const QString question = text("Möchtest Du die Branche \"%s\" wirklich löschen?")
                               .replace(QStringLiteral("%s"), industries.fieldByName(kName).asString());
  if (!ui::confirm(question)) return;
  session_.IBDelete(industries);
  session_.AfterWrite();
}

// Deletes by a direct statement after two questions, the first No ending it. The statement
// bypasses the dataset, whose rows would still show in the grid without the reopen() at the end.
void Tfrm_branche::Allesloeschen1Click() {
  if (isEditing()) return;
  if (!ui::confirm(
          text("Möchten Sie wirklich alle Branchenbezeichnungen löschen? Seien Sie vorsichtig, denn der Vorgang "
               "lässt sich nicht rückgängig machen! Außerdem werden die Branchenzuweisungen für alle Adressprofile "
               "ungültig. Möchten Sie das wirklich?")))
    return;
  if (!ui::confirm(text("Sind Sie sich sicher?"))) return;
  core::logFailures("Tfrm_branche.Allesloeschen1Click", [this] {
    ui::WaitCursor wait(Qt::BusyCursor);
    // The industry numbers the addresses keep are left as they are.
    db::Statement(*session_.IBOTransaction(), QStringLiteral("DELETE FROM BRANCHE")).execute();
    session_.AfterWrite();
    reopen();
  });
}

// Checks the name, posts the row and returns to the list. Without a name the dataset stays in its
// edit state and the page stays open, so nothing typed is lost.
void Tfrm_branche::btn_saveClick() {
  dataset::Dataset& industries = *session_.BRANCHE;
  if (!isEditing()) return;
  // Trimmed only for the check, so a name of blanks counts as missing; the field keeps what was
  // typed.
  if (industries.fieldByName(kName).asString().trimmed().isEmpty()) {
    // Calling an empty std::function would throw, and the bubble can be replaced by the caller.
    if (bubble)
      bubble(branche, text("Branchenbezeichnung eingeben."), text("Bitte gebe eine Branchenbezeichnung ein."));
    return;
  }
  // Post and AfterWrite share one handler: whichever fails, the edit is given up and the form
  // closes.
  try {
    industries.Post();
    session_.AfterWrite();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_branche.btn_saveClick"));
    answerConflict();
    return;
  }
  // The list is shown before the rows are read again, so a failing reopen does not leave the user
  // on the edit page.
  showPages(kListPage);
  core::logFailures("Tfrm_branche.btn_saveClick", [this] { reopen(); });
}

// Another user was first (or the row could not be written): the shared
// message, the session's data read again, and the form closes.
void Tfrm_branche::answerConflict() {
  ui::WaitCursor wait(Qt::BusyCursor);
  // Must precede accept(): done() would otherwise find an open edit and ask about discarding it.
  // The state is checked because the failure may have come after the row was posted.
  if (isEditing()) session_.BRANCHE->Cancel();
  showPages(kListPage);
  database::answerConcurrentChange();
  accept();
}

// The answer needs no handling here, since a No simply leaves the edit page as it is.
void Tfrm_branche::btn_cancelClick() { askRevert(); }

// True means the edit is gone and the caller may go on, false that everything stays untouched.
// Used by "Zurück", by done() and by the import.
bool Tfrm_branche::askRevert() {
  if (!ui::confirm(text("Änderungen zurücksetzen?"))) return false;
  if (isEditing()) session_.BRANCHE->Cancel();
  showPages(kListPage);
  return true;
}

// Settles the open edit first, so that accept() does not ask a second time, then closes the form
// and runs the import. After a No neither happens.
void Tfrm_branche::btn_importClick() {
  if (isEditing() && !askRevert()) return;
  // Copied before closing, so the later call does not depend on the form's member.
  const std::function<void()> import = importStandardIndustries;
  accept();
  // Draws the area the form covered at once, because the import starts before control returns to
  // the event loop.
  if (QWidget* main = parentWidget()) main->repaint();
  if (import) import();
}

void Tfrm_branche::reopen() {
  session_.BRANCHE->Close();
  session_.BRANCHE->Open();
}

}  // namespace velmora::desk
