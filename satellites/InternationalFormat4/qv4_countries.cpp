/*
 * Runs a two-page dialog over one dataset: the list page moves the current row, the edit page
 * holds a row in insert or edit state while the user types. That state, not the visible page,
 * tells whether work is unsaved, and going back, closing and rejecting all ask discardEditing
 * first. Saving goes from the widgets through recordOfPage and encodeCountryRecord into the row,
 * then to Post and commit; loading comes back through decodeCountryRecord. The stacks scr and
 * scr_btn hold the pages and their button rows and must switch together.
 */
#include "satellites/InternationalFormat4/qv4_countries.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/text/cp1252.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "satellites/InternationalFormat4/country_record.h"
#include "satellites/InternationalFormat4/data_addrint4.h"
#include "satellites/InternationalFormat4/layout_highlighter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include <exception>

namespace velmora::intaddrfmt {

namespace {

// These indexes hold for both stacks and follow from the constructor calling buildListPage before
// buildEditPage.
constexpr int kListPage = 0;
constexpr int kEditPage = 1;
constexpr int kCountryNameMax = 255;  // STRINGS.STR1

using dataset::DatasetState;

// The grid shows the one column STR1 under the caption "Land".
class CountryColumnModel : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Every column gets this caption; the modelReset handler in buildListPage hides all columns but
  // STR1.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return ui::translate("Land");
    return QIdentityProxyModel::headerData(section, orientation, role);
  }
};

QPushButton* button(const char* caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(ui::translate(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QLineEdit* lineEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// The memo keeps lines apart with "\n"; the record with CR LF.
QString toStoredLines(const QString& memoText) {
  QString text = memoText;
  // Existing CR LF pairs are reduced first, or the next step would turn them into CR CR LF.
  // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

QString toMemoLines(const QString& storedText) {
  QString text = storedText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

void showDatabaseError(const std::exception& e) {
  ui::messageDlg(QString::fromUtf8(e.what()), ui::MessageKind::Error, ui::Button::Ok);
}

}  // namespace

TQV4_Countries::TQV4_Countries(TDATA_AddrInt4& dataModule, QWidget* parent) : QDialog(parent), data_(dataModule) {
  setObjectName(QStringLiteral("TQV4_Countries"));
  setWindowTitle(ui::translate("Länder"));
  auto* layout = new QVBoxLayout(this);

  auto* header = new QLabel(this);
  header->setObjectName(QStringLiteral("PaintBox1"));
  header->setText(
      QStringLiteral("<small>%1</small><br><b>%2</b>")
          .arg(ui::translate("Stammdaten").toHtmlEscaped(), ui::translate("Länder und Adressformate").toHtmlEscaped()));
  header->setAutoFillBackground(true);
  header->setMargin(8);
  layout->addWidget(header);

  scr_btn = new QStackedWidget(this);
  scr_btn->setObjectName(QStringLiteral("scr_btn"));
  scr = new QStackedWidget(this);
  scr->setObjectName(QStringLiteral("scr"));
  // Each builder also adds its button row to scr_btn, so both stacks must exist before these
  // calls.
  scr->addWidget(buildListPage());
  scr->addWidget(buildEditPage());
  layout->addWidget(scr_btn);
  layout->addWidget(scr, 1);

  // The slot uses EditButton and DeleteButton, so it is connected only after the list page is
  // built. The dataset is already open by now, so showListPage below sets the buttons for the
  // first time.
  connect(&data_.IntAddrQuery(), &dataset::Dataset::reset, this, &TQV4_Countries::ds_datenbankDataChange);
  connect(&data_.IntAddrQuery(), &dataset::Dataset::rowsInserted, this, &TQV4_Countries::ds_datenbankDataChange);
  connect(&data_.IntAddrQuery(), &dataset::Dataset::rowsRemoved, this, &TQV4_Countries::ds_datenbankDataChange);
  connect(&data_.IntAddrQuery(), &dataset::Dataset::stateChanged, this, &TQV4_Countries::ds_datenbankDataChange);
  showListPage();
  resize(560, 520);
}

QWidget* TQV4_Countries::buildListPage() {
  auto* buttons = new QWidget(scr_btn);
  auto* row = new QHBoxLayout(buttons);
  auto* newButton = button("Neu...", "NewItem", buttons);
  EditButton = button("Ändern / Anzeigen...", "EditItem", buttons);
  DeleteButton = button("Löschen", "DeleteItem", buttons);
  auto* closeButton = button("Schließen", "CloseDlg", buttons);
  for (QPushButton* b : {newButton, EditButton, DeleteButton}) row->addWidget(b);
  row->addStretch(1);
  row->addWidget(closeButton);
  scr_btn->addWidget(buttons);
  connect(newButton, &QPushButton::clicked, this, &TQV4_Countries::NewItemClick);
  connect(EditButton, &QPushButton::clicked, this, &TQV4_Countries::EditItemClick);
  connect(DeleteButton, &QPushButton::clicked, this, &TQV4_Countries::DeleteItemClick);
  connect(closeButton, &QPushButton::clicked, this, &TQV4_Countries::CloseDlgClick);

  auto* page = new QWidget(scr);
  page->setObjectName(QStringLiteral("Liste"));
  auto* layout = new QVBoxLayout(page);
  grid = new QTableView(page);
  grid->setObjectName(QStringLiteral("grid"));
  auto* model = new CountryColumnModel(grid);
  model->setSourceModel(new dataset::DatasetModel(&data_.IntAddrQuery(), grid));
  grid->setModel(model);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->hide();
  connect(grid, &QTableView::doubleClicked, this, &TQV4_Countries::EditItemClick);
  // setModel gives the view a new selection model, so this connection has to come after it.
  connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TQV4_Countries::followGridSelection);
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    // Only STR1 shows; the other columns of the query stay hidden.
    dataset::Dataset& query = data_.IntAddrQuery();
    // Fields are compared by address. With the query closed, shown is null and matches no field,
    // so no column stays visible.
    const dataset::Field* shown = query.Active() ? query.findField(QStringLiteral("STR1")) : nullptr;
    for (int column = 0; column < query.fieldCount(); ++column)
      grid->setColumnHidden(column, &query.field(column) != shown);
    // A model reset clears the selection of the view, so the dataset's current row is selected
    // again. followGridSelection then finds both rows equal and does nothing.
    if (query.currentRow() >= 0) grid->selectRow(query.currentRow());
  });

  auto* menu = new QMenu(grid);
  menu->addAction(ui::translate("Neu"), this, &TQV4_Countries::NewItemClick);
  menu->addAction(ui::translate("Ändern"), this, &TQV4_Countries::EditItemClick);
  menu->addSeparator();
  menu->addAction(ui::translate("Löschen"), this, &TQV4_Countries::DeleteItemClick);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The view reports the point in viewport coordinates; mapping it from the grid itself would
  // shift the menu by the height of the header.
  connect(grid, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
  layout->addWidget(grid);
  return page;
}

QWidget* TQV4_Countries::buildEditPage() {
  auto* buttons = new QWidget(scr_btn);
  auto* row = new QHBoxLayout(buttons);
  auto* back = button("Zurück", "CancelItem", buttons);
  auto* next = button("Weiter", "CommitItem", buttons);
  row->addStretch(1);
  row->addWidget(back);
  row->addWidget(next);
  scr_btn->addWidget(buttons);
  connect(back, &QPushButton::clicked, this, &TQV4_Countries::CancelItemClick);
  connect(next, &QPushButton::clicked, this, &TQV4_Countries::CommitItemClick);

  auto* page = new QWidget(scr);
  page->setObjectName(QStringLiteral("Vorgabe"));
  auto* layout = new QVBoxLayout(page);
  auto* nameBox = new QFormLayout;
  LandText = lineEdit("LandText", page);
  nameBox->addRow(ui::translate("Names des Landes"), LandText);
  layout->addLayout(nameBox);
  layout->addWidget(
      new QLabel(QStringLiteral("<b>%1</b>").arg(ui::translate("Länderspezifische Einstellungen")), page));

  auto* format = new QGroupBox(ui::translate("Adressierungsformat"), page);
  auto* formatLayout = new QVBoxLayout(format);
  AdvMemo1 = new QPlainTextEdit(format);
  AdvMemo1->setObjectName(QStringLiteral("AdvMemo1"));
  AdvMemo1->setFont(QFont(QStringLiteral("Courier New")));
  // Room for eight lines, measured after setFont because the metrics depend on the font.
  AdvMemo1->setMinimumHeight(AdvMemo1->fontMetrics().lineSpacing() * 8);
  // The document becomes the parent and deletes the highlighter, so no pointer is kept. It gets
  // the same names that the combo box offers, so an inserted field turns bold at once.
  new TLayoutHighlighter(AdvMemo1->document(), addressFieldNames());
  formatLayout->addWidget(AdvMemo1);
  auto* fieldRow = new QHBoxLayout;
  AddrFields = new QComboBox(format);
  AddrFields->setObjectName(QStringLiteral("AddrFields"));
  AddrFields->addItems(addressFieldNames());
  AddrFields->setCurrentIndex(0);
  auto* addField = button("Feld hinzufügen", "cxButton1", format);
  connect(addField, &QPushButton::clicked, this, &TQV4_Countries::cxButton1Click);
  fieldRow->addWidget(AddrFields, 1);
  fieldRow->addWidget(addField);
  formatLayout->addLayout(fieldRow);
  layout->addWidget(format, 1);

  auto* greetings = new QGroupBox(ui::translate("Übersetzung der Grußformeln"), page);
  auto* form = new QFormLayout(greetings);
  SgDuH1 = lineEdit("SgDuH1", greetings);
  SgF1 = lineEdit("SgF1", greetings);
  SgH1 = lineEdit("SgH1", greetings);
  Frau1 = lineEdit("Frau1", greetings);
  Herr1 = lineEdit("Herr1", greetings);
  form->addRow(ui::translate("Sehr geehrte Damen und Herren"), SgDuH1);
  form->addRow(ui::translate("Sehr geehrte Frau"), SgF1);
  form->addRow(ui::translate("Sehr geehrter Herr"), SgH1);
  form->addRow(ui::translate("Frau"), Frau1);
  form->addRow(ui::translate("Herr"), Herr1);
  layout->addWidget(greetings);
  return page;
}

bool TQV4_Countries::onEditPage() const { return scr->currentIndex() == kEditPage; }

void TQV4_Countries::showListPage() {
  scr->setCurrentIndex(kListPage);
  scr_btn->setCurrentIndex(kListPage);
  ds_datenbankDataChange();
}

void TQV4_Countries::showEditPage() {
  scr->setCurrentIndex(kEditPage);
  scr_btn->setCurrentIndex(kEditPage);
}

void TQV4_Countries::ds_datenbankDataChange() {
  const bool hasRows = data_.IntAddrQuery().Active() && !data_.IntAddrQuery().IsEmpty();
  EditButton->setEnabled(hasRows);
  DeleteButton->setEnabled(hasRows);
}

// Moves the dataset to the row chosen in the grid. This happens in browse state only, so that a
// change of selection cannot take the dataset off a row being inserted or edited.
void TQV4_Countries::followGridSelection() {
  dataset::Dataset& query = data_.IntAddrQuery();
  const QModelIndex current = grid->selectionModel()->currentIndex();
  if (!current.isValid() || query.State() != DatasetState::dsBrowse) return;
  // Grid rows count from 0 and record numbers from 1: grid row 4 is record 5.
  if (current.row() != query.currentRow()) query.setRecNo(current.row() + 1);
}

void TQV4_Countries::clearEditPage() {
  LandText->clear();
  AdvMemo1->clear();
  for (QLineEdit* box : {SgDuH1, SgF1, SgH1, Frau1, Herr1}) box->clear();
}

// The page is switched before Append, so a failure has to switch back to the list.
void TQV4_Countries::NewItemClick() {
  showEditPage();
  try {
    data_.IntAddrQuery().Append();
  } catch (const std::exception& e) {
    ui::showMessage(ui::translate("Fehler beim erstellen des Datensatzes. Evtl. besteht keine Verbindung zu Velmora. "
                                  "Fehler:") +
                    QString::fromUtf8(e.what()));
    showListPage();
    return;
  }
  // Only the widgets are emptied. The new row receives its values in saveRow.
  clearEditPage();
  LandText->setFocus();
}

void TQV4_Countries::EditItemClick() {
  dataset::Dataset& query = data_.IntAddrQuery();
  // A double click and the context menu reach this slot even while EditButton is disabled.
  if (!query.Active() || query.IsEmpty()) return;
  try {
    // Edit comes before the change of page, so a row that the dataset refuses leaves the list
    // showing.
    query.Edit();
  } catch (const std::exception& e) {
    showDatabaseError(e);
    return;
  }
  showEditPage();
  loadRow();
  LandText->setFocus();
}

// Fills the page from the current row. The coded layout is not loaded, because recordOfPage
// derives it again from the layout.
void TQV4_Countries::loadRow() {
  dataset::Dataset& query = data_.IntAddrQuery();
  LandText->setText(query.fieldByName(QStringLiteral("STR1")).value().toString());
  const std::optional<TCountryRecord> record =
      decodeCountryRecord(query.fieldByName(QStringLiteral("STRDATA")).value().toBytes());
  // Bytes that cannot be decoded give empty boxes beside the country name. Without the clearing,
  // the texts of the previously edited country would stay and be saved into this one.
  if (!record) {
    AdvMemo1->clear();
    for (QLineEdit* box : {SgDuH1, SgF1, SgH1, Frau1, Herr1}) box->clear();
    return;
  }
  AdvMemo1->setPlainText(toMemoLines(record->layout));
  SgDuH1->setText(record->salutationUnnamed);
  SgF1->setText(record->salutationWoman);
  SgH1->setText(record->salutationMan);
  Frau1->setText(record->wordWoman);
  Herr1->setText(record->wordMan);
}

void TQV4_Countries::DeleteItemClick() {
  dataset::Dataset& query = data_.IntAddrQuery();
  if (!query.Active() || query.IsEmpty() || query.State() != DatasetState::dsBrowse) return;
  const QString name = query.fieldByName(QStringLiteral("STR1")).value().toString();
  QString question = ui::translate("Eintrag \"%s\" löschen?");
  question.replace(QStringLiteral("%s"), name);
  if (!ui::confirm(question)) return;
  // Taken before Delete, while the row is still current; after a failure the rollback returns to
  // it.
  const db::Value strId = query.fieldByName(QStringLiteral("STR_ID")).value();
  try {
    query.Delete();
    // The deleted row cannot be found again, so no key is given.
    data_.commitAndReopen(db::Value());
  } catch (const std::exception& e) {
    showDatabaseError(e);
    // The rollback can fail as well, for example on a lost connection. It has its own handler
    // because an exception must not leave a slot called by Qt.
    try {
      data_.rollbackAndReopen(strId);
    } catch (const std::exception& again) {
      showDatabaseError(again);
    }
  }
  ds_datenbankDataChange();
}

void TQV4_Countries::CloseDlgClick() { close(); }

// Collects the widgets into a record without touching the dataset, so CommitItemClick can check
// the texts before saveRow builds the record again.
TCountryRecord TQV4_Countries::recordOfPage() const {
  TCountryRecord record;
  record.salutationUnnamed = SgDuH1->text();
  record.salutationWoman = SgF1->text();
  record.salutationMan = SgH1->text();
  // The record stores the word for a man before the word for a woman, the reverse of the page
  // order, so match these by name and not by position.
  record.wordMan = Herr1->text();
  record.wordWoman = Frau1->text();
  // Each line break takes two bytes of the slot: four lines of 20 characters need 80 + 3 * 2 = 86
  // of the 200 bytes.
  record.layout = toStoredLines(AdvMemo1->toPlainText());
  // Both layouts are derived from the same text on each save, so they cannot drift apart.
  record.codedLayout = codeLayout(record.layout);
  return record;
}

// All checks run before the dataset is changed, so a refused text leaves the row in its insert or
// edit state and the user on the page.
void TQV4_Countries::CommitItemClick() {
  if (LandText->text().isEmpty()) {
    ui::showMessage(ui::translate("Bitte geben Sie Name ein."));
    return;
  }
  // The length counts after conversion to cp1252: 255 bytes pass, 256 are refused.
  if (text::toCp1252(LandText->text()).size() > kCountryNameMax) {
    ui::showMessage(ui::translate("Der Name des Landes ist zu lang: höchstens %1 Zeichen.").arg(kCountryNameMax));
    return;
  }
  // encodeCountryRecord would raise std::length_error for the same texts; asking first gives the
  // user a message and avoids the rollback in saveRow.
  const QString tooLong = oversizedText(recordOfPage());
  if (!tooLong.isEmpty()) {
    ui::showMessage(tooLong);
    return;
  }
  // After a failed save, restoreEditing has already decided which page shows.
  if (saveRow()) showListPage();
}

bool TQV4_Countries::saveRow() {
  dataset::Dataset& query = data_.IntAddrQuery();
  // State and key are noted before the attempt, because Post and the reopening change both and
  // restoreEditing needs the old ones.
  const bool inserting = query.State() == DatasetState::dsInsert;
  const db::Value strId = query.fieldByName(QStringLiteral("STR_ID")).value();
  try {
    query.fieldByName(QStringLiteral("STR1")).setValue(LandText->text());
    query.fieldByName(QStringLiteral("STR2")).setValue(QString());
    // The query selects by these two numbers; a row without them would be missing from the list
    // after reopening.
    query.fieldByName(QStringLiteral("ID")).setValue(9);
    query.fieldByName(QStringLiteral("OBJECT")).setValue(58);
    query.fieldByName(QStringLiteral("STRDATA")).setValue(encodeCountryRecord(recordOfPage()));
    query.Post();
    // The key is read after Post, since strId was read before a new row was posted. A refused
    // commit ends in the same handler as a refused Post.
    data_.commitAndReopen(query.fieldByName(QStringLiteral("STR_ID")).value());
    return true;
  } catch (const std::exception& e) {
    showDatabaseError(e);
  }
  restoreEditing(inserting, strId);
  return false;
}

void TQV4_Countries::restoreEditing(bool inserting, const db::Value& strId) {
  // Nothing of the failed save stays in the transaction; the page keeps what
  // the user typed and the row goes back into its mode for the next try.
  dataset::Dataset& query = data_.IntAddrQuery();
  try {
    data_.rollbackAndReopen(inserting ? db::Value() : strId);
    // The row is searched again to learn whether it still exists. If it is gone, say deleted by
    // another user, Append opens a new row, and the next save stores the typed text as a new
    // country.
    if (!inserting && query.LocateByKey({strId})) {
      query.Edit();
    } else {
      query.Append();
    }
  } catch (const std::exception& e) {
    showDatabaseError(e);
    // With no row open for editing there is nothing the page could save into, so the list returns.
    showListPage();
  }
}

bool TQV4_Countries::discardEditing() {
  dataset::Dataset& query = data_.IntAddrQuery();
  const bool editing = query.State() == DatasetState::dsInsert || query.State() == DatasetState::dsEdit;
  // In browse state there is nothing to lose, so leaving the list page asks no question.
  if (!editing) return true;
  if (!ui::confirm(ui::translate("Änderungen verwerfen?"))) return false;
  // Ends the insert or edit state, so a second call on the way out returns true without asking
  // again.
  query.Cancel();
  return true;
}

void TQV4_Countries::CancelItemClick() {
  if (!discardEditing()) return;
  showListPage();
}

void TQV4_Countries::cxButton1Click() {
  if (AdvMemo1->document()->isEmpty()) AdvMemo1->setPlainText(QString());
  AdvMemo1->setFocus();
  QTextCursor caret = AdvMemo1->textCursor();
  if (caret.isNull()) {
    ui::showMessage(ui::translate("Bitte Zielposition des Felder anklicken."));
    return;
  }
  // The inserted name replaces any selected text. textCursor returned a copy, so the moved caret
  // must be set back for typing to continue behind the name.
  caret.insertText(AddrFields->currentText());
  AdvMemo1->setTextCursor(caret);
}

// QDialog::closeEvent calls reject on a visible dialog, so discardEditing runs twice here; the
// user is asked only the first time.
void TQV4_Countries::closeEvent(QCloseEvent* event) {
  if (!discardEditing()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// The Escape key arrives here without a close event, so the question is needed in this place too.
void TQV4_Countries::reject() {
  if (!discardEditing()) return;
  QDialog::reject();
}

}  // namespace velmora::intaddrfmt
