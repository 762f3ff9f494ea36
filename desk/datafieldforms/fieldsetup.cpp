#include "desk/datafieldforms/fieldsetup.h"

#include "core/log/velmconsole.h"
#include "database/datafields/field_value_texts.h"
#include "database/datafields/incremental_field.h"
#include "database/datafields/sql_datenfelder.h"
#include "desk/datafields/datenfeld_bereich.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>

namespace velmora::desk {

namespace {

using database::TFieldTyp;

QString txt(const char* text) { return ui::translate(text); }

const QString kSerialTitle = QStringLiteral("Seriennummer-Feld unvollständig.");

QStringList itemsOf(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items.append(list.item(i)->text());
  return items;
}

}  // namespace

Tfieldsetup::Tfieldsetup(database::TSQLDatenfelder* sql, database::TIBData* strings, QWidget* parent)
    : QDialog(parent), sql_(sql), strings_(strings) {
  setObjectName(QStringLiteral("fieldsetup"));
  setWindowTitle(txt("Feldeigenschaften"));
  askText = inputBoxOn(this);
  bubble = bubbleAtControl();
  PageControl1 = new QTabWidget(this);
  buildDataPage();
  buildListPage();
  buildSerialPage();
  buildGroupPage();
  Button1 = new QPushButton(txt("Okay"), this);
  Button1->setDefault(true);
  Button2 = new QPushButton(txt("Abbrechen"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* column = new QVBoxLayout(this);
  column->addWidget(PageControl1);
  column->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &Tfieldsetup::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    dropdownlist->setEnabled(fldcombo->isChecked());
    if (PageControl1->currentWidget() == pageSerie) showSerialPage();
  });
  try {
    const std::optional<QStringList> groups = sql_ != nullptr ? sql_->GetGroupNames() : std::nullopt;
    if (groups) group->addItems(*groups);
    group->setEnabled(groups.has_value());
    group->setCurrentIndex(-1);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfieldsetup.FormCreate"));
  }
  connect(group, &QComboBox::currentIndexChanged, this, &Tfieldsetup::groupChange);
  UpdatePages();
}

Tfieldsetup::~Tfieldsetup() = default;

void Tfieldsetup::buildDataPage() {
  pageDatenfeld = new QWidget;
  fieldname = new QLineEdit(pageDatenfeld);
  fieldname->setObjectName(QStringLiteral("fieldname"));
  beschr = new QLineEdit(pageDatenfeld);
  beschr->setObjectName(QStringLiteral("beschr"));
  auto* kinds = new QGroupBox(txt("Feldtyp"), pageDatenfeld);
  auto* kindColumn = new QVBoxLayout(kinds);
  auto* exclusive = new QButtonGroup(this);
  const struct {
    QRadioButton** radio;
    const char* name;
  } radios[] = {{&fldedit, "fldedit"},   {&fldcombo, "fldcombo"},           {&flddate, "flddate"},
                {&dlfmoney, "dlfmoney"}, {&fldcheckcombo, "fldcheckcombo"}, {&fldseriennr, "fldseriennr"},
                {&fldmemo, "fldmemo"}};
  int kind = 0;
  for (const auto& r : radios) {
    *r.radio = new QRadioButton(database::kindCaption(database::kAllFieldKinds[kind++]), kinds);
    (*r.radio)->setObjectName(QLatin1String(r.name));
    exclusive->addButton(*r.radio);
    kindColumn->addWidget(*r.radio);
    connect(*r.radio, &QRadioButton::clicked, this, &Tfieldsetup::UpdatePages);
  }
  fldedit->setChecked(true);
  auto* printing = new QGroupBox(txt("Drucken"), pageDatenfeld);
  fldpublic = new QCheckBox(txt("Datenfeld in Briefvorlagen verwendbar"), printing);
  fldpublic->setObjectName(QStringLiteral("fldpublic"));
  (new QVBoxLayout(printing))->addWidget(fldpublic);
  auto* form = new QFormLayout(pageDatenfeld);
  form->addRow(txt("Bezeichnung"), fieldname);
  form->addRow(kinds);
  form->addRow(txt("Beschreibung"), beschr);
  form->addRow(printing);
  PageControl1->addTab(pageDatenfeld, txt("Datenfeld"));
}

void Tfieldsetup::buildListPage() {
  pageListe = new QWidget;
  ListBox1 = new QListWidget(pageListe);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  btnListNew = new QPushButton(txt("Neu..."), pageListe);
  btnListChange = new QPushButton(txt("Ändern..."), pageListe);
  btnListDelete = new QPushButton(txt("Löschen"), pageListe);
  dropdownlist = new QCheckBox(txt("Es sind nur Eingaben aus der Liste erlaubt."), pageListe);
  dropdownlist->setObjectName(QStringLiteral("dropdownlist"));
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnListNew, btnListChange, btnListDelete}) buttons->addWidget(b);
  buttons->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(ListBox1, 1);
  row->addLayout(buttons);
  auto* column = new QVBoxLayout(pageListe);
  column->addWidget(new QLabel(txt("Einträge"), pageListe));
  column->addLayout(row);
  column->addWidget(dropdownlist);
  connect(btnListNew, &QPushButton::clicked, this, &Tfieldsetup::ListNewClick);
  connect(btnListChange, &QPushButton::clicked, this, &Tfieldsetup::ListChangeClick);
  connect(btnListDelete, &QPushButton::clicked, this, &Tfieldsetup::ListDeleteClick);
  PageControl1->addTab(pageListe, txt("Listeneinträge"));
}

void Tfieldsetup::buildSerialPage() {
  pageSerie = new QWidget;
  lstSFProducts = new QComboBox(pageSerie);
  lstSFProducts->setObjectName(QStringLiteral("lstSFProducts"));
  lstSFDate = new QComboBox(pageSerie);
  lstSFDate->setObjectName(QStringLiteral("lstSFDate"));
  auto* counter = new QGroupBox(txt("Fortlaufender Zähler"), pageSerie);
  serienkennung = new QComboBox(counter);
  serienkennung->setObjectName(QStringLiteral("serienkennung"));
  serienkennung->setEditable(true);
  Counter = new QSpinBox(counter);
  Counter->setObjectName(QStringLiteral("Counter"));
  Counter->setRange(INT_MIN, INT_MAX);
  CounterFmt = new QSpinBox(counter);
  CounterFmt->setObjectName(QStringLiteral("CounterFmt"));
  CounterFmt->setRange(1, 100);
  CounterFmt->setValue(1);
  CounterBtn = new QPushButton(txt("Neuen Zähler erstellen.."), counter);
  CounterBtn->setObjectName(QStringLiteral("CounterBtn"));
  Button7 = new QPushButton(txt("Zähler löschen"), counter);
  Button7->setObjectName(QStringLiteral("Button7"));
  auto* counterForm = new QFormLayout(counter);
  counterForm->addRow(txt("Kennung"), serienkennung);
  counterForm->addRow(txt("Stand"), Counter);
  counterForm->addRow(txt("Stellen"), CounterFmt);
  auto* counterButtons = new QHBoxLayout;
  counterButtons->addWidget(CounterBtn);
  counterButtons->addWidget(Button7);
  counterForm->addRow(counterButtons);
  auto* form = new QFormLayout(pageSerie);
  form->addRow(txt("Auswahlliste"), lstSFProducts);
  form->addRow(txt("Datumsfeld"), lstSFDate);
  form->addRow(counter);
  connect(serienkennung, &QComboBox::currentTextChanged, this, &Tfieldsetup::serienkennungChange);
  connect(CounterBtn, &QPushButton::clicked, this, &Tfieldsetup::CounterBtnClick);
  connect(Button7, &QPushButton::clicked, this, &Tfieldsetup::Button7Click);
  PageControl1->addTab(pageSerie, txt("Seriennummer"));
}

void Tfieldsetup::buildGroupPage() {
  pageGruppe = new QWidget;
  auto* text = new QLabel(txt("Hier kannst Du festlegen, in welcher Gruppe das Datenfeld dargestellt werden soll. Ein "
                              "Datenfeld kann jederzeit einer anderen Gruppe zugewiesen werden ohne seine "
                              "Wertzuweisungen zu verlieren."),
                          pageGruppe);
  text->setWordWrap(true);
  group = new QComboBox(pageGruppe);
  group->setObjectName(QStringLiteral("group"));
  auto* form = new QFormLayout(pageGruppe);
  form->addRow(text);
  form->addRow(txt("Gruppe"), group);
  PageControl1->addTab(pageGruppe, txt("Gruppe"));
}

TFieldTyp Tfieldsetup::checkedKind() const {
  const QRadioButton* radios[] = {fldedit, fldcombo, flddate, dlfmoney, fldcheckcombo, fldseriennr, fldmemo};
  for (int i = 0; i < 7; ++i)
    if (radios[i]->isChecked()) return database::kAllFieldKinds[i];
  return TFieldTyp::ftText;
}

void Tfieldsetup::checkKind(TFieldTyp kind) {
  QRadioButton* radios[] = {fldedit, fldcombo, flddate, dlfmoney, fldcheckcombo, fldseriennr, fldmemo};
  radios[static_cast<int>(kind)]->setChecked(true);
}

bool Tfieldsetup::pageShown(QWidget* page) const { return PageControl1->isTabVisible(PageControl1->indexOf(page)); }

void Tfieldsetup::UpdatePages() {
  const TFieldTyp kind = checkedKind();
  PageControl1->setTabVisible(PageControl1->indexOf(pageListe),
                              kind == TFieldTyp::ftDropDown || kind == TFieldTyp::ftCheckCombo);
  const bool serial = kind == TFieldTyp::ftSerialNumber;
  PageControl1->setTabVisible(PageControl1->indexOf(pageSerie), serial);
  dropdownlist->setEnabled(fldcombo->isChecked());
  if (!serial) return;
  FillSerialLists();
  showSerialPage();
}

void Tfieldsetup::FillSerialLists() {
  if (sql_ == nullptr) return;
  try {
    for (const auto& [box, kind] :
         {std::pair{lstSFProducts, TFieldTyp::ftDropDown}, std::pair{lstSFDate, TFieldTyp::ftoDate}}) {
      if (box->count() > 0) continue;
      QStringList names;
      sql_->GetFieldNames(names, group->currentText(), database::kindCode(kind));
      box->addItems(names);
      box->setCurrentIndex(-1);
    }
  } catch (const std::exception& e) {
    ui::showMessage(txt("Seriennummer Seite kann nicht angezeigt werden ") + QStringLiteral("[") +
                    QString::fromUtf8(e.what()) + QStringLiteral("]"));
  }
}

void Tfieldsetup::groupChange() {
  if (!pageShown(pageSerie)) return;
  const QString product = lstSFProducts->currentText();
  const QString date = lstSFDate->currentText();
  lstSFProducts->clear();
  lstSFDate->clear();
  FillSerialLists();
  const int productAt = lstSFProducts->findText(product);
  const int dateAt = lstSFDate->findText(date);
  if (productAt >= 0 && dateAt >= 0) {
    lstSFProducts->setCurrentIndex(productAt);
    lstSFDate->setCurrentIndex(dateAt);
    return;
  }
  ui::showMessage(txt("Das wechseln in die Gruppe \"%s\" erfordert eine neue Einstellung für das Seriennnummerfeld.")
                      .replace(QStringLiteral("%s"), group->currentText()));
}

// ---- counters -------------------------------------------------------------------------

void Tfieldsetup::showSerialPage() {
  if (!counters_) counters_ = std::make_unique<database::TincrementalField>(strings_);
  const QString chosen = serienkennung->currentText();
  const QSignalBlocker quiet(serienkennung);
  serienkennung->clear();
  serienkennung->addItems(counters_->GetCounterNames().value_or(QStringList()));
  serienkennung->setCurrentText(chosen);
  serienkennungChange();
}

bool Tfieldsetup::counterExists(const QString& name) const {
  return !name.isEmpty() && serienkennung->findText(name, Qt::MatchFixedString) >= 0;
}

void Tfieldsetup::serienkennungChange() {
  const QString name = serienkennung->currentText();
  const bool exists = counterExists(name);
  if (exists && counters_) {
    try {
      counters_->AutoInc = false;
      Counter->setValue(counters_->NextValue(name));
      CounterFmt->setValue(counters_->GetDigits(name));
    } catch (const std::exception& e) {
      ui::showMessage(QString::fromUtf8(e.what()));
    }
    counters_->AutoInc = true;
  }
  CounterBtn->setEnabled(!name.isEmpty());
  Button7->setEnabled(!name.isEmpty());
  CounterBtn->setText(exists ? txt("Zähler aktualisieren..") : txt("Neuen Zähler erstellen.."));
}

void Tfieldsetup::CounterBtnClick() {
  if (!counters_) {
    ui::showMessage(txt("Fehler beim erstellen/ändern des Zählers."));
    return;
  }
  const QString name = serienkennung->currentText();
  const bool exists = counterExists(name);
  if (exists && !ui::confirm(txt("Der Zähler \"%s\" existiert bereits. Möchtest Du den Zählerstand von \"%s\" "
                                 "aktualisieren?")
                                 .replace(QStringLiteral("%s"), name)))
    return;
  try {
    counters_->SetCounter(name, Counter->value(), CounterFmt->value());
  } catch (const std::exception& e) {
    ui::showMessage(QString::fromUtf8(e.what()));
    return;
  }
  if (exists) {
    ui::showMessage(txt("Zähler geändert."));
    return;
  }
  const QSignalBlocker quiet(serienkennung);
  serienkennung->addItem(name);
  serienkennung->setCurrentText(name);
  serienkennungChange();
  ui::showMessage(txt("Zähler wurde erstellt."));
}

void Tfieldsetup::Button7Click() {
  const QString name = serienkennung->currentText();
  if (!counterExists(name) || !counters_) return;
  bool deleted = false;
  try {
    deleted = counters_->DeleteCounter(name);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfieldsetup.Button7Click"));
  }
  if (!deleted) {
    ui::showMessage(txt("Der Zähler konnte nicht gelöscht werden."));
    return;
  }
  {
    const QSignalBlocker quiet(serienkennung);
    serienkennung->removeItem(serienkennung->findText(name, Qt::MatchFixedString));
    serienkennung->setCurrentIndex(serienkennung->count() > 0 ? 0 : -1);
    if (serienkennung->count() == 0) serienkennung->setEditText(QString());
  }
  if (serienkennung->count() > 0) {
    serienkennungChange();
  } else {
    Counter->setValue(0);
    CounterFmt->setMinimum(0);
    CounterFmt->setValue(0);
    serienkennungChange();
  }
  ui::showMessage(txt("Der Zähler wurde gelöscht."));
}

// ---- preset list ---------------------------------------------------------------------

void Tfieldsetup::ListNewClick() {
  const std::optional<QString> entry =
      askText(txt("Listeneintrag hinzufügen"), txt("Bitte gebe eine Bezeichnung für den neuen Listeneintrag ein:"), {});
  if (entry && !entry->isEmpty()) ListBox1->addItem(*entry);
}

void Tfieldsetup::ListChangeClick() {
  QListWidgetItem* selected = ListBox1->currentItem();
  if (selected == nullptr) return;
  const std::optional<QString> entry =
      askText(txt("Listeneintrag ändern"), txt("Hier kannst Du die Bezeichnung für den Listeneintrag ändern:"),
              selected->text());
  if (entry && !entry->isEmpty()) selected->setText(*entry);
}

void Tfieldsetup::ListDeleteClick() { delete ListBox1->currentItem(); }

// ---- checks ---------------------------------------------------------------------------

void Tfieldsetup::failCheck(QWidget* page, QWidget* at, const QString& title, const QString& text) {
  PageControl1->setCurrentWidget(page);
  if (bubble) bubble(at, title, text);
}

void Tfieldsetup::Button1Click() {
  if (fieldname->text().isEmpty())
    return failCheck(pageDatenfeld, fieldname, txt("Feldname eingeben."),
                     txt("Bitte geben Sie einen Feldnamen ein. Die Bezeichnung wird vor dem Datenfeld angezeigt."));
  if (fldpublic->isChecked() && !database::isLetterTemplateCaption(fieldname->text()))
    return failCheck(pageDatenfeld, fieldname, txt("Keine Sonderzeichen"),
                     txt("Wenn Sie das Feld in Briefvorlagen verwenden möchsten, darf die Bezeichnung keine "
                         "Sonderzeichen enthalten."));
  if (group->currentText().isEmpty() || group->currentIndex() < 0)
    return failCheck(pageGruppe, group, txt("Gruppenzuweisung auswählen."),
                     txt("Bitte geben Sie eine Gruppenzuweisung ein. Ein Datenfeld ohne Gruppe ist nicht möglich."));
  if (checkedKind() == TFieldTyp::ftSerialNumber) {
    if (lstSFProducts->currentIndex() < 0)
      return failCheck(pageSerie, PageControl1, kSerialTitle,
                       txt("Bitte geben Sie eine Auswahlliste an, die mit dem Seriennummern-Feld verknüpft ist."));
    if (lstSFDate->currentIndex() < 0)
      return failCheck(pageSerie, PageControl1, kSerialTitle,
                       txt("Bitte geben Sie ein Datumsfeld an, das mit dem Seriennummern-Feld verknüpft ist."));
    if (!counterExists(serienkennung->currentText()))
      return failCheck(pageSerie, PageControl1, kSerialTitle,
                       txt("Es wurde keine Kennung für den fortlaufenden Zähler festgelegt  oder der Zähler ist "
                           "ungültig."));
  }
  accept();
}

// ---- the field list's operations ---------------------------------------------------------

namespace {

void answersInto(const Tfieldsetup& dialog, database::TDatenfeld& field) {
  field.Caption = dialog.fieldname->text();
  field.Hint = dialog.beschr->text();
  field.FieldTyp = dialog.checkedKind();
  field.Listitems = itemsOf(*dialog.ListBox1);
  if (field.FieldTyp == TFieldTyp::ftSerialNumber)
    field.Listitems = {dialog.lstSFProducts->currentText(), dialog.lstSFDate->currentText(),
                       dialog.serienkennung->currentText()};
  field.DropDownList = dialog.dropdownlist->isChecked();
  field.Groupname = dialog.group->currentText();
  field.PublicField = dialog.fldpublic->isChecked();
}

void selectGroup(Tfieldsetup& dialog, const QString& name) {
  const QSignalBlocker quiet(dialog.group);
  dialog.group->setCurrentIndex(dialog.group->findText(name));
}

}  // namespace

TDatenfeld* NewField(TDatenfeldBereich& list, database::TIBData* strings) {
  Tfieldsetup dialog(&list.sql(), strings);
  dialog.UpdatePages();
  selectGroup(dialog, list.Gruppenname);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  database::TDatenfeld answers;
  answersInto(dialog, answers);
  return list.AddField(answers);
}

TDatenfeld* EditField(TDatenfeldBereich& list, TDatenfeld& Field, database::TIBData* strings) {
  Tfieldsetup dialog(&list.sql(), strings);
  try {
    dialog.checkKind(Field.FieldTyp);
    selectGroup(dialog, Field.Groupname);
    dialog.fieldname->setText(Field.Caption);
    dialog.beschr->setText(Field.Hint);
    if (Field.FieldTyp == TFieldTyp::ftSerialNumber) {
      database::SerialLinks links;
      dialog.FillSerialLists();
      if (database::serialLinksOf(Field, links)) {
        dialog.lstSFProducts->setCurrentIndex(dialog.lstSFProducts->findText(links.listField));
        dialog.lstSFDate->setCurrentIndex(dialog.lstSFDate->findText(links.dateField));
        dialog.serienkennung->setEditText(links.counter);
      } else {
        ui::showMessage(ui::translate("Fehler beim lesen der Feldinformation (SerienNrFeld)."));
      }
    } else {
      dialog.ListBox1->addItems(Field.Listitems);
    }
    dialog.dropdownlist->setChecked(Field.DropDownList);
    dialog.fldpublic->setChecked(Field.PublicField);
    dialog.UpdatePages();
  } catch (const std::exception& e) {
    ui::showMessage(QString::fromUtf8(e.what()));
  }
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  try {
    answersInto(dialog, Field);
  } catch (const std::exception&) {
    return nullptr;
  }
  return &Field;
}

}  // namespace velmora::desk
