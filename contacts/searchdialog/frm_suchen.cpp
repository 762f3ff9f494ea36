#include "contacts/searchdialog/frm_suchen.h"

#include "contacts/searchdialog/search_result_fields.h"
#include "contacts/searchdialog/search_state.h"
#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/rights/common_user_rights.h"
#include "database/rights/system_rights.h"
#include "database/rights/withheld_controls.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/masterdata/dataset_grid.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/querybuilder/query_error.h"
#include "platform/querybuilder/widgets/conditions_panel.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::contacts {

namespace {

QString text(const char* source) { return ui::translate(source); }

const QString kCombinedCompany = QStringLiteral("FirmaBez");

// The result grid's columns in their order: field, caption and the least
// width after the best fit. FIRMA stays hidden: "Firma" shows it together
// with FIRMA2.
struct ResultColumn {
  const char* field;
  const char* caption;
  int minWidth;
};
constexpr ResultColumn kColumns[] = {
    {"FirmaBez", "Firma", 100}, {"FIRMA2", "FIRMA2", 100},   {"VORNAME", "Vorname", 50}, {"NACHNAME", "Nachname", 50},
    {"PLZ", "PLZ", 40},         {"STRASSE", "Strasse", 100}, {"ORT", "Ort", 100},
};

QLineEdit* quickField(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

using ui::button;

QString fieldText(const dataset::Dataset& set, const char* name) {
  const dataset::Field* field = set.findField(QLatin1String(name));
  return field ? field->value().toString() : QString();
}

}  // namespace

Tfrm_suchen::Tfrm_suchen(db::Transaction& transaction, SearchDialogServices services,
                         database::TvmCommonUserRights* rights, QWidget* parent)
    : QDialog(parent), transaction_(transaction), services_(std::move(services)), rights_(rights) {
  setObjectName(QStringLiteral("frm_suchen"));
  setWindowTitle(text("Adresse suchen..."));
  result_ = new dataset::Dataset(&transaction_, this);
  result_->setObjectName(QStringLiteral("SQL_SEARCHDLG"));
  result_->addCalculatedField(kCombinedCompany, db::ColumnType::VarChar, 201);
  result_->events.OnCalcFields = [](dataset::Dataset& set) {
    const QString first = fieldText(set, "FIRMA");
    const QString second = fieldText(set, "FIRMA2");
    QString combined = first.isEmpty() ? second : second.isEmpty() ? first : first + u' ' + second;
    set.fieldByName(kCombinedCompany).setValue(combined);
  };
  model_ = new dataset::DatasetModel(result_, this);
  buildLayout();
  core::logFailures(" Tfrm_suchen.FormCreate", [this] {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      setGeometry(65, 65, area.width() - 65, area.height() - 65);
    }
    registerRights();
    names_.clear();
    ReloadStructure();
  });
  PrepareDialog();
  ds_searchDataChange();
}

Tfrm_suchen::~Tfrm_suchen() { ReleaseDialog(); }

void Tfrm_suchen::buildLayout() {
  auto* fields = new QWidget(this);
  fields->setObjectName(QStringLiteral("Panel1"));
  fields->setFixedWidth(442);
  firma = quickField(fields, "firma");
  strasse = quickField(fields, "strasse");
  plz = quickField(fields, "plz");
  plz->setMaximumWidth(80);
  ort = quickField(fields, "ort");
  enummer = quickField(fields, "enummer");
  telefon = quickField(fields, "telefon");
  vorname = quickField(fields, "vorname");
  nachname = quickField(fields, "nachname");
  btn_telefon = button(fields, "btn_telefon", "...");
  btn_telefon->setVisible(false);
  auto* place = new QHBoxLayout;
  place->addWidget(plz);
  place->addWidget(ort, 1);
  auto* phone = new QHBoxLayout;
  phone->addWidget(telefon, 1);
  phone->addWidget(btn_telefon);
  auto* form = new QFormLayout;
  form->addRow(text("Firma/Name"), firma);
  form->addRow(text("Straße"), strasse);
  form->addRow(text("PLZ / Ort"), place);
  form->addRow(text("Nummer"), enummer);
  form->addRow(text("Telefon"), phone);
  form->addRow(text("Vorname"), vorname);
  form->addRow(text("Nachname"), nachname);
  btn_suchen = button(fields, "SpeedButton55", "Suchen");
  btn_maske = button(fields, "Button4", "Suchmaske löschen");
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(btn_suchen);
  searchRow->addWidget(btn_maske);
  searchRow->addStretch();
  panelHost_ = new QWidget(fields);
  panelHost_->setObjectName(QStringLiteral("PanelConditions"));
  new QVBoxLayout(panelHost_);
  panelHost_->layout()->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(text("Suchen && Selektieren").replace(QLatin1String("&&"), QLatin1String("&")), fields);
  title->setObjectName(QStringLiteral("lbl_title"));
  QFont big = title->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  title->setFont(big);
  auto* left = new QVBoxLayout(fields);
  left->addWidget(title);
  left->addLayout(form);
  left->addLayout(searchRow);
  left->addWidget(panelHost_, 1);

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  std::vector<desk::GridColumn> columns;
  for (const ResultColumn& c : kColumns) columns.push_back({QLatin1String(c.field), text(c.caption)});
  desk::showDatasetGrid(*grid, *model_, std::move(columns));
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusBar1"));
  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(grid, 1);
  rightColumn->addWidget(status_);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  splitter->addWidget(fields);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 1);

  buttonPanel = new QWidget(this);
  buttonPanel->setObjectName(QStringLiteral("PanelButtons"));
  btn_anzeigen = button(buttonPanel, "SpeedButton16", "Anzeigen...");
  btn_liste = button(buttonPanel, "btn_liste", "Liste erstellen...");
  btn_liste->setProperty("listMode", CreateList);
  btn_ende = button(buttonPanel, "ende", "Schließen");
  auto* buttons = new QHBoxLayout(buttonPanel);
  buttons->addWidget(btn_anzeigen);
  buttons->addWidget(btn_liste);
  buttons->addStretch();
  buttons->addWidget(btn_ende);

  auto* column = new QVBoxLayout(this);
  column->addWidget(splitter, 1);
  column->addWidget(buttonPanel);

  for (QLineEdit* edit : {firma, strasse, plz, ort, enummer, telefon, vorname, nachname}) {
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::returnPressed, this, &Tfrm_suchen::SpeedButton55Click);
  }
  connect(btn_suchen, &QPushButton::clicked, this, &Tfrm_suchen::SpeedButton55Click);
  connect(btn_maske, &QPushButton::clicked, this, &Tfrm_suchen::Button4Click);
  connect(btn_anzeigen, &QPushButton::clicked, this, &Tfrm_suchen::SpeedButton16Click);
  connect(btn_liste, &QPushButton::clicked, this, &Tfrm_suchen::listRequested);
  connect(btn_ende, &QPushButton::clicked, this, &Tfrm_suchen::endeClick);
  connect(btn_telefon, &QPushButton::clicked, this, &Tfrm_suchen::btn_telefonClick);
  connect(grid, &QTableView::doubleClicked, this, &Tfrm_suchen::SpeedButton16Click);
}

void Tfrm_suchen::registerRights() {
  if (!rights_) return;
  formRights_ = std::make_unique<database::TvmSystemRights>();
  database::TvmSystemRight* lists = formRights_->Add();
  lists->RightID = QStringLiteral("#003#ADRLISTS");
  lists->AddComponent(btn_liste);
  // The data-field search and the extended search have no controls of their
  // own here; their rights are registered so that the rights editor lists them.
  formRights_->Add()->RightID = QStringLiteral("#003#SEARCHMERKMAL");
  formRights_->Add()->RightID = QStringLiteral("#003#SEARCHEXT2");
  formRights_->SetUserRights(rights_);
  formRights_->Apply();
}

void Tfrm_suchen::moduleError(const QString& module) {
  const QString message = text(
      "In einem Modul \"%s\" ist ein Außnahmefehler aufgetreten. Die betroffenen Programmbereiche wurden deaktiviert.");
  ui::messageBox(ui::MessageKind::Error, QString(), QString(message).replace(QLatin1String("%s"), module),
                 ui::Button::Ok, ui::Button::Ok);
}

void Tfrm_suchen::ReloadStructure() {
  ui::WaitCursor wait;
  if (builder_) builder_->clearConditions();
  delete panel_;
  panel_ = nullptr;
  builder_.reset();
  structure_.reset();
  QString error;
  try {
    structure_ = services_.loadStructure ? services_.loadStructure(&error) : nullptr;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (!structure_ || structure_->mainTable() == nullptr) {
    if (error.isEmpty()) error = QStringLiteral("no selection model");
    core::ConsoleLog(QStringLiteral("Tfrm_suchen.ReloadStructure: ") + error, 1);
    structure_ = std::make_unique<querybuilder::Structure>();
    builder_ = std::make_unique<querybuilder::QueryBuilder>(*structure_);
    panelHost_->setEnabled(false);
    moduleError(QStringLiteral("Selektion/Suche"));
    return;
  }
  builder_ = std::make_unique<querybuilder::QueryBuilder>(*structure_);
  panel_ = new querybuilder::ConditionsPanel(*builder_, panelHost_);
  panel_->setObjectName(QStringLiteral("QueryPanel"));
  panelHost_->layout()->addWidget(panel_);
  panelHost_->setEnabled(true);
  builder_->clearConditions();
}

void Tfrm_suchen::FormShow() {
  core::logFailures("Tfrm_suchen.FormShow", [this] {
    btn_telefon->setVisible(static_cast<bool>(services_.phoneNumberSearch));
    firma->setFocus();
  });
}

void Tfrm_suchen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  listFailed_ = false;
  FormShow();
  ds_searchDataChange();
}

void Tfrm_suchen::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  ds_searchDataChange();
}

QuickFieldTexts Tfrm_suchen::quickFieldTexts() const {
  return {firma->text(),   strasse->text(), plz->text(),     ort->text(),
          telefon->text(), enummer->text(), vorname->text(), nachname->text()};
}

void Tfrm_suchen::setQuickFieldTexts(const QuickFieldTexts& texts) {
  firma->setText(texts.Company);
  strasse->setText(texts.Street);
  plz->setText(texts.ZIP);
  ort->setText(texts.PLACE);
  telefon->setText(texts.FON);
  enummer->setText(texts.Number);
  vorname->setText(texts.Firstname);
  nachname->setText(texts.Surname);
}

bool Tfrm_suchen::inEditMode() const { return btn_liste->property("listMode").toInt() == ChangeList; }

int Tfrm_suchen::resultCount() const { return result_->Active() ? result_->RecordCount() : -1; }

bool Tfrm_suchen::personColumnsShown() const { return personColumns_; }

QString Tfrm_suchen::statusText() const { return status_->text(); }

void Tfrm_suchen::setStatus(const QString& message) { status_->setText(message); }

QStringList Tfrm_suchen::literalSql() const { return builder_->generate(querybuilder::ValueMode::Literals).sqlLines(); }

void Tfrm_suchen::SpeedButton55Click() {
  if (!builder_) return;
  try {
    panelHost_->setVisible(false);
    ApplyQuickFields(*builder_, quickFieldTexts(), names_);
    if (panel_) panel_->refresh();
    if (!builder_->mainBracket().rows.empty()) {
      personColumns_ = SetSearchResultFields(*builder_);
      const querybuilder::GeneratedSql sql = builder_->generate();
      result_->Close();
      result_->setSql(sql.sql());
      for (const auto& parameter : sql.parameters)
        result_->setParam(parameter.name, db::Value::fromVariant(parameter.value));
      result_->Open();
      result_->FetchAll();
    }
    showResultRows();
    const int count = resultCount();
    setStatus(text("   Die Liste enthält %s Adressen.").replace(QLatin1String("%s"), QString::number(qMax(count, 0))));
    if (count == 1 && !inEditMode()) {
      locateHit(result_->fieldByName(QStringLiteral("ADRESS_ID")).value().toInt());
      if (services_.assistant) services_.assistant(QStringLiteral("Pleased"), QString());
    } else if (services_.assistant) {
      services_.assistant(QStringLiteral("Think"), statusText());
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_suchen.SpeedButton55Click"));
    ui::showMessage(QString::fromUtf8(e.what()));
  }
  panelHost_->setVisible(true);
  if (builder_) builder_->mainBracket().logic = querybuilder::Logic::And;
  if (panel_) panel_->refresh();
  ds_searchDataChange();
}

int Tfrm_suchen::columnOf(const QString& field) const {
  for (int column = 0; result_->Active() && column < result_->fieldCount(); ++column)
    if (result_->field(column).fieldName().compare(field, Qt::CaseInsensitive) == 0) return column;
  return -1;
}

void Tfrm_suchen::showResultRows() {
  for (const char* person : {"VORNAME", "NACHNAME"}) {
    const int column = columnOf(QLatin1String(person));
    if (column >= 0) grid->setColumnHidden(column, !personColumns_);
  }
  QHeaderView& header = *grid->horizontalHeader();
  int position = 0;
  for (const ResultColumn& c : kColumns) {
    const int column = columnOf(QLatin1String(c.field));
    if (column < 0) continue;
    header.moveSection(header.visualIndex(column), position++);
  }
  fitColumns();
}

void Tfrm_suchen::fitColumns() {
  grid->resizeColumnsToContents();
  for (const ResultColumn& c : kColumns) {
    const int column = columnOf(QLatin1String(c.field));
    if (column >= 0 && grid->columnWidth(column) < c.minWidth) grid->setColumnWidth(column, c.minWidth);
  }
}

void Tfrm_suchen::locateHit(int AdressId) {
  if (!services_.locateAddress) return;
  if (!services_.locateAddress(AdressId)) {
    hide();
    if (services_.refreshDatabases) services_.refreshDatabases();
    services_.locateAddress(AdressId);
  } else {
    hide();
  }
  if (services_.activateSearchResult) services_.activateSearchResult(literalSql());
  QDialog::done(QDialog::Accepted);
}

void Tfrm_suchen::SpeedButton16Click() {
  if (resultCount() < 1) return;
  core::logFailures("Tfrm_suchen.SpeedButton16Click", [this] {
    const QModelIndex current = grid->currentIndex();
    if (current.isValid()) result_->setRecNo(current.row() + 1);
    locateHit(result_->fieldByName(QStringLiteral("ADRESS_ID")).value().toInt());
    if (services_.assistant) services_.assistant(QStringLiteral("GestureRight"), QString());
  });
}

void Tfrm_suchen::Button4Click() {
  ui::WaitCursor wait;
  setQuickFieldTexts({});
  names_.clear();
  panelHost_->setEnabled(true);
  ReloadStructure();
}

void Tfrm_suchen::SaveSearchState() {
  WriteSearchState(searchStateService(), {quickFieldTexts(), names_, builder_->saveState()});
}

void Tfrm_suchen::LoadSearchState() {
  ReloadStructure();
  const SearchState state = ReadSearchState(searchStateService());
  setQuickFieldTexts(state.texts);
  names_ = state.names;
  builder_->clearResultFields();
  builder_->clearConditions();
  if (!state.panelState.isEmpty()) {
    try {
      builder_->loadState(state.panelState);
    } catch (const querybuilder::QueryError& e) {
      // A state the model no longer serves: the quick fields make the
      // conditions anew.
      core::ConsoleLogException(e, QStringLiteral("Tfrm_suchen.LoadSearchState"));
      names_.clear();
    }
  }
  if (panel_) panel_->refresh();
  SpeedButton55Click();
}

void Tfrm_suchen::ResetListButton() {
  btn_liste->setProperty("listMode", CreateList);
  btn_liste->setText(text("Liste erstellen..."));
  setWindowTitle(text("Adresse suchen..."));
}

void Tfrm_suchen::EnterEditMode(const QString& listName) {
  btn_liste->setText(text("Liste ändern..."));
  btn_anzeigen->setEnabled(false);
  setWindowTitle(text("Liste %s bearbeiten").replace(QLatin1String("%s"), listName));
  FormShow();
  btn_liste->setProperty("listMode", ChangeList);
}

void Tfrm_suchen::setListButtonEnabledAfterFailure(bool enabled) {
  listFailed_ = !enabled;
  database::setEnabledUnlessWithheld(btn_liste, enabled);
}

void Tfrm_suchen::endeClick() {
  if (!inEditMode()) {
    if (services_.activateSearchResult && resultCount() > 0) services_.activateSearchResult(literalSql());
    QDialog::done(QDialog::Rejected);
    return;
  }
  ResetListButton();
  hide();
  if (returnToEditedList) returnToEditedList();
}

void Tfrm_suchen::closeEvent(QCloseEvent* event) {
  if (inEditMode()) {
    ui::messageBox(ui::MessageKind::Information, QString(),
                   text("Sie befinden sich im Modus \"Selektion einer Adressliste ändern\". Bitte klicken Sie auf "
                        "[Liste ändern] um Ihre Änderungen zu speichern oder auf [Schließen], um unverändert zur "
                        "Liste zurückzukehren."),
                   ui::Button::Ok, ui::Button::Ok);
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool Tfrm_suchen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
      qobject_cast<QLineEdit*>(watched) == firma) {
    plz->setFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Tfrm_suchen::btn_telefonClick() {
  if (!services_.phoneNumberSearch) return;
  if (!services_.phoneNumberSearch()) QDialog::done(QDialog::Rejected);
}

void Tfrm_suchen::ShowCreateListHint() {
  const QPoint at(x() + btn_liste->x() + 5, y() + buttonPanel->y() + btn_liste->y() + 2);
  desk::ShowBubbleAtPoint(at.x(), at.y(), text("Liste hier erstellen."),
                          text("Selektiere zuerst die gewünschten Adressen über \"Suchen\" und klicke dann hier um "
                               "eine Liste zu erstellen."));
}

void Tfrm_suchen::ds_searchDataChange() {
  const bool rows = isVisible() && resultCount() > 0;
  if (!listFailed_) database::setEnabledUnlessWithheld(btn_liste, rows);
  btn_anzeigen->setEnabled(rows && !inEditMode());
}

}  // namespace velmora::contacts
