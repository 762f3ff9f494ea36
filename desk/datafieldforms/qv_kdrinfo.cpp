#include "desk/datafieldforms/qv_kdrinfo.h"

#include "core/log/velmconsole.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/session/concurrent_change.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

QString txt(const char* text) { return ui::translate(text); }

constexpr int kIdRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kHintRole = Qt::UserRole + 2;

const QString kNameTitle = QStringLiteral("Bitte gebe einen Namen ein.");
const QString kNameText = QStringLiteral("Du musst Deiner neuen Kundeninformation einen Namen geben,") +
                          QStringLiteral(" wie z.B. \"Produkt\"");

QTreeWidget* grid(QWidget* parent, const char* name, const char* column) {
  auto* view = new QTreeWidget(parent);
  view->setObjectName(QLatin1String(name));
  view->setHeaderLabels({ui::translate(column)});
  view->setRootIsDecorated(false);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  return view;
}

using ui::button;

}  // namespace

Tqv_kdrinfo::Tqv_kdrinfo(database::TSQLDatenfelder& sql, QWidget* parent) : QDialog(parent), sql_(sql) {
  setObjectName(QStringLiteral("qv_kdrinfo"));
  setWindowTitle(txt("Merkmale"));
  askText = inputBoxOn(this);
  bubble = bubbleAtControl();
  pages = new QStackedWidget(this);

  auto* list = new QWidget;
  fieldGrid = grid(list, "fieldGrid", "Merkmal Bezeichnung");
  btn_new = button(list, "btn_new", "Neu...");
  btn_edit = button(list, "btn_edit", "Ändern / Anzeigen...");
  btn_delete = button(list, "btn_delete", "Löschen");
  btn_back = button(list, "btn_back", "Schließen");
  auto* listButtons = new QHBoxLayout;
  for (QPushButton* b : {btn_new, btn_edit, btn_delete}) listButtons->addWidget(b);
  listButtons->addStretch();
  listButtons->addWidget(btn_back);
  auto* listColumn = new QVBoxLayout(list);
  listColumn->addWidget(fieldGrid);
  listColumn->addLayout(listButtons);

  auto* entry = new QWidget;
  name = new QLineEdit(entry);
  name->setObjectName(QStringLiteral("name"));
  ki_txt = new QRadioButton(txt("freie Texteingabe"), entry);
  ki_txt->setObjectName(QStringLiteral("ki_txt"));
  ki_werte = new QRadioButton(txt("vordefinierte Werte"), entry);
  ki_werte->setObjectName(QStringLiteral("ki_werte"));
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(ki_txt);
  kinds->addButton(ki_werte);
  ki_txt->setChecked(true);
  ki_Values = new QWidget(entry);
  ki_Values->setObjectName(QStringLiteral("ki_Values"));
  valueGrid = grid(ki_Values, "valueGrid", "vorgegebene Bezeichnung für Merkmal");
  btn_valueAdd = button(ki_Values, "btn_valueAdd", "Hinzufügen");
  btn_valueChange = button(ki_Values, "btn_valueChange", "Ändern...");
  btn_valueDelete = button(ki_Values, "btn_valueDelete", "Löschen");
  auto* valueButtons = new QVBoxLayout;
  valueButtons->addWidget(new QLabel(txt("vordefinierte Werte"), ki_Values));
  for (QPushButton* b : {btn_valueAdd, btn_valueChange, btn_valueDelete}) valueButtons->addWidget(b);
  valueButtons->addStretch();
  auto* valueRow = new QHBoxLayout(ki_Values);
  valueRow->setContentsMargins(0, 0, 0, 0);
  valueRow->addWidget(valueGrid, 1);
  valueRow->addLayout(valueButtons);
  description = new QLineEdit(entry);
  description->setObjectName(QStringLiteral("description"));
  btn_next = button(entry, "btn_next", "Weiter");
  btn_previous = button(entry, "btn_previous", "Zurück");
  auto* entryButtons = new QHBoxLayout;
  entryButtons->addStretch();
  entryButtons->addWidget(btn_previous);
  entryButtons->addWidget(btn_next);
  auto* entryColumn = new QVBoxLayout(entry);
  entryColumn->addWidget(new QLabel(txt("Bitte gebe dem Merkmal einen Namen oder eine Bezeichnung:"), entry));
  entryColumn->addWidget(name);
  entryColumn->addWidget(new QLabel(txt("Informationsart"), entry));
  entryColumn->addWidget(ki_txt);
  entryColumn->addWidget(ki_werte);
  entryColumn->addWidget(ki_Values, 1);
  entryColumn->addWidget(
      new QLabel(txt("Beschreibe den Inhalt des Merkmals, falls nötig (bei Erfassung sichtbar)"), entry));
  entryColumn->addWidget(description);
  entryColumn->addLayout(entryButtons);

  pages->addWidget(list);
  pages->addWidget(entry);
  auto* heading = new QLabel(txt("Merkmale"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* column = new QVBoxLayout(this);
  column->addWidget(heading);
  column->addWidget(new QLabel(txt("Stammdaten"), this));
  column->addWidget(pages, 1);

  connect(btn_new, &QPushButton::clicked, this, &Tqv_kdrinfo::NewClick);
  connect(btn_edit, &QPushButton::clicked, this, &Tqv_kdrinfo::EditClick);
  connect(fieldGrid, &QTreeWidget::itemDoubleClicked, this, &Tqv_kdrinfo::EditClick);
  connect(btn_delete, &QPushButton::clicked, this, &Tqv_kdrinfo::DeleteClick);
  connect(btn_back, &QPushButton::clicked, this, &Tqv_kdrinfo::CloseClick);
  connect(btn_valueAdd, &QPushButton::clicked, this, &Tqv_kdrinfo::ValueAddClick);
  connect(btn_valueChange, &QPushButton::clicked, this, &Tqv_kdrinfo::ValueChangeClick);
  connect(btn_valueDelete, &QPushButton::clicked, this, &Tqv_kdrinfo::ValueDeleteClick);
  connect(btn_next, &QPushButton::clicked, this, &Tqv_kdrinfo::NextClick);
  connect(btn_previous, &QPushButton::clicked, this, &Tqv_kdrinfo::PreviousClick);
  connect(ki_txt, &QRadioButton::clicked, this, &Tqv_kdrinfo::kindClick);
  connect(ki_werte, &QRadioButton::clicked, this, &Tqv_kdrinfo::kindClick);
  try {
    OpenFields();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqv_kdrinfo.FormCreate"));
  }
  backToList();
}

bool Tqv_kdrinfo::editing() const { return editing_; }

void Tqv_kdrinfo::OpenFields() {
  fieldGrid->clear();
  for (const database::TDatenfeld& field : sql_.LoadCustomerInfoFields()) {
    auto* item = new QTreeWidgetItem(fieldGrid, QStringList{field.Caption});
    item->setData(0, kIdRole, field.Tag);
    item->setData(0, kKindRole, database::kindCode(field.FieldTyp));
    item->setData(0, kHintRole, field.Hint);
  }
  if (fieldGrid->topLevelItemCount() > 0) fieldGrid->setCurrentItem(fieldGrid->topLevelItem(0));
  updateButtons();
}

void Tqv_kdrinfo::OpenValues(int EigenschaftId) {
  valueGrid->clear();
  if (EigenschaftId >= 0)
    for (const auto& preset : sql_.LoadPresets(EigenschaftId)) {
      auto* item = new QTreeWidgetItem(valueGrid, QStringList{preset.value});
      item->setData(0, kIdRole, preset.id);
    }
  const int rows = valueGrid->topLevelItemCount();
  if (rows > 0) valueGrid->setCurrentItem(valueGrid->topLevelItem(rows - 1));
  updateButtons();
}

void Tqv_kdrinfo::updateButtons() {
  const bool rows = fieldGrid->topLevelItemCount() > 0;
  btn_edit->setEnabled(rows);
  btn_delete->setEnabled(rows);
  const bool values = valueGrid->topLevelItemCount() > 0;
  btn_valueChange->setEnabled(values);
  btn_valueDelete->setEnabled(values);
}

void Tqv_kdrinfo::backToList() {
  editing_ = false;
  pages->setCurrentIndex(0);
}

void Tqv_kdrinfo::NewClick() {
  pages->setCurrentIndex(1);
  editedId_ = -1;
  isNew_ = true;
  editing_ = true;
  name->clear();
  description->clear();
  ki_txt->setChecked(true);
  ki_Values->hide();
  OpenValues(-1);
}

void Tqv_kdrinfo::EditClick() {
  QTreeWidgetItem* row = fieldGrid->currentItem();
  if (row == nullptr || !btn_edit->isEnabled()) return;
  pages->setCurrentIndex(1);
  editedId_ = row->data(0, kIdRole).toInt();
  isNew_ = false;
  editing_ = true;
  name->setText(row->text(0));
  description->setText(row->data(0, kHintRole).toString());
  const bool values = row->data(0, kKindRole).toInt() == database::kindCode(database::TFieldTyp::ftDropDown);
  (values ? ki_werte : ki_txt)->setChecked(true);
  ki_Values->setVisible(values);
  OpenValues(editedId_);
}

void Tqv_kdrinfo::kindClick() { ki_Values->setVisible(ki_werte->isChecked()); }

void Tqv_kdrinfo::writeFailed(const std::exception& e) {
  core::ConsoleLogException(e, QStringLiteral("Tqv_kdrinfo.Post"));
  backToList();
  editedId_ = -1;
  accept();
  ui::WaitCursor wait;
  database::answerConcurrentChange();
}

bool Tqv_kdrinfo::postDefinition() {
  database::TDatenfeld field;
  field.Tag = editedId_;
  field.Caption = name->text();
  field.Hint = description->text();
  field.FieldTyp = ki_werte->isChecked() ? database::TFieldTyp::ftDropDown : database::TFieldTyp::ftText;
  try {
    if (editedId_ < 0) {
      sql_.InsertField(field);
      editedId_ = field.Tag;
    } else {
      sql_.UpdateDefinitionRow(field);
    }
    return true;
  } catch (const std::exception& e) {
    writeFailed(e);
    return false;
  }
}

void Tqv_kdrinfo::ValueAddClick() {
  if (name->text().isEmpty()) {
    if (bubble) bubble(name, kNameTitle, kNameText);
    return;
  }
  if (!postDefinition()) return;
  const std::optional<QString> value =
      askText(txt("Neuen Vorgabewert eingeben..."), txt("Bitte gebe einen neuen Vorgabewert ein:"), QString());
  if (!value || value->isEmpty()) return;
  sql_.InsertPreset(editedId_, *value);
  OpenValues(editedId_);
}

void Tqv_kdrinfo::ValueChangeClick() {
  QTreeWidgetItem* row = valueGrid->currentItem();
  if (row == nullptr) return;
  const std::optional<QString> value =
      askText(txt("Vorgabewert ändern..."), txt("Bitte gebe einen Vorgabewert ein:"), row->text(0));
  if (!value || *value == row->text(0)) return;
  sql_.UpdatePreset(row->data(0, kIdRole).toInt(), *value);
  OpenValues(editedId_);
}

void Tqv_kdrinfo::ValueDeleteClick() {
  QTreeWidgetItem* row = valueGrid->currentItem();
  if (row == nullptr || !ui::confirm(txt("Möchtest Du diesen Vorgabewert löschen?"))) return;
  sql_.DeletePreset(row->data(0, kIdRole).toInt());
  OpenValues(editedId_);
}

void Tqv_kdrinfo::NextClick() {
  if (name->text().isEmpty()) {
    if (bubble) bubble(name, kNameTitle, kNameText);
    return;
  }
  if (ki_werte->isChecked() && valueGrid->topLevelItemCount() < 2) {
    if (bubble)
      bubble(valueGrid, txt("Bitte füge Vorgabewerte hinzu."),
             txt("Eine Kundeninformation, die Vorgabewerte enthält, benötigt") + txt(" mind. 2 Vorgabewerte."));
    return;
  }
  if (!postDefinition()) return;
  OpenFields();
  backToList();
}

bool Tqv_kdrinfo::AskRevert() {
  if (!ui::confirm(txt("Änderungen zurücksetzen?"))) return false;
  if (isNew_ && editedId_ >= 0) {
    // Stored already because presets were added: it goes with all it has.
    database::TDatenfeld stored;
    stored.Tag = editedId_;
    sql_.DeleteField(stored);
    OpenFields();
    if (fieldGrid->topLevelItemCount() > 0)
      fieldGrid->setCurrentItem(fieldGrid->topLevelItem(fieldGrid->topLevelItemCount() - 1));
  }
  editedId_ = -1;
  backToList();
  return true;
}

void Tqv_kdrinfo::PreviousClick() { AskRevert(); }

// Deleting a definition takes its values at every address with it.
void Tqv_kdrinfo::DeleteClick() {
  QTreeWidgetItem* row = fieldGrid->currentItem();
  if (row == nullptr || !ui::confirm(txt("Möchtest Du diese Kundeninformation wirklich löschen?") +
                                     txt(" Die Werte der Kundeninformation werden dabei bei allen Adressen gelöscht.")))
    return;
  database::TDatenfeld field;
  field.Tag = row->data(0, kIdRole).toInt();
  sql_.DeleteField(field);
  OpenFields();
}

void Tqv_kdrinfo::CloseClick() {
  try {
    accept();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_kdrinfo.btn_backClick"));
  }
}

void Tqv_kdrinfo::reject() {
  if (editing_ && !AskRevert()) return;
  QDialog::reject();
}

void Tqv_kdrinfo::closeEvent(QCloseEvent* event) {
  if (editing_ && !AskRevert()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ShowCustomerInfo(database::TSQLDatenfelder& sql, bool New) {
  Tqv_kdrinfo form(sql);
  if (New) form.NewClick();
  form.exec();
}

}  // namespace velmora::desk
