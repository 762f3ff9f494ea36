#include "desk/datafieldforms/frm_eigenschaft.h"

#include "core/log/velmconsole.h"
#include "database/datafields/field_value_texts.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "desk/datafieldforms/value_entry_notice.h"
#include "desk/datafields/field_controls.h"
#include "platform/dataset/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

using database::TFieldTyp;
using dataset::DatasetState;

QString txt(const char* text) { return ui::translate(text); }

const QString kShortDate = QStringLiteral("dd.MM.yyyy");

QWidget* page(QStackedWidget* book, const char* name, QWidget* control, QWidget* extra = nullptr) {
  auto* widget = new QWidget(book);
  widget->setObjectName(QLatin1String(name));
  auto* row = new QHBoxLayout(widget);
  row->setContentsMargins(0, 0, 0, 0);
  control->setParent(widget);
  row->addWidget(control, 1);
  if (extra != nullptr) {
    extra->setParent(widget);
    row->addWidget(extra);
  }
  book->addWidget(widget);
  return widget;
}

}  // namespace

Tfrm_Eigenschaft::Tfrm_Eigenschaft(database::TDATA& dataModule, database::TSQLDatenfelder& sql, QWidget* parent)
    : QDialog(parent), data_(dataModule), sql_(sql) {
  setObjectName(QStringLiteral("frm_Eigenschaft"));
  try {
    setWindowTitle(txt("Neues Merkmal hinterlegen"));
    bubble = bubbleAtControl();
    infolab = new QLabel(txt("Merkmal hinterlegen"), this);
    infolab->setObjectName(QStringLiteral("infolab"));
    QFont bold = infolab->font();
    bold.setBold(true);
    infolab->setFont(bold);
    infolab2 = new QLabel(this);
    infolab2->setObjectName(QStringLiteral("infolab2"));
    Beschreibung = new QLabel(this);
    Beschreibung->setObjectName(QStringLiteral("Beschreibung"));
    Beschreibung->setWordWrap(true);
    Label3 = new QLabel(txt("Wert:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    scr_input = new QStackedWidget(this);
    scr_input->setObjectName(QStringLiteral("scr_input"));
    auswahl = new QComboBox;
    auswahl->setObjectName(QStringLiteral("auswahl"));
    freieingabe = new QLineEdit;
    freieingabe->setObjectName(QStringLiteral("freieingabe"));
    freieingabe->setMaxLength(database::kMaxValueLength);
    datumwert = new QDateEdit;
    datumwert->setObjectName(QStringLiteral("datumwert"));
    datumwert->setDisplayFormat(kShortDate);
    datumwert->setCalendarPopup(true);
    datumwert->setDate(QDate::currentDate());
    datumcheck = new QCheckBox;
    datumcheck->setObjectName(QStringLiteral("datumcheck"));
    moneyedit = new TCalcEdit;
    moneyedit->setObjectName(QStringLiteral("moneyedit"));
    page(scr_input, "Vorgabe", auswahl);
    page(scr_input, "Frei", freieingabe);
    page(scr_input, "Datum", datumwert, datumcheck);
    page(scr_input, "Money", moneyedit);
    Button1 = new QPushButton(txt("Weiter"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(txt("Zurück"), this);
    auto* form = new QFormLayout;
    form->addRow(txt("Adresse"), infolab2);
    form->addRow(txt("Beschreibung:"), Beschreibung);
    form->addRow(Label3, scr_input);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(infolab);
    column->addLayout(form);
    column->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_Eigenschaft::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfrm_Eigenschaft::Button2Click);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tfrm_Eigenschaft.FormCreate"));
  }
}

std::optional<QString> Tfrm_Eigenschaft::checkedValue() {
  const QString title = txt("Wert eingeben.");
  const QString text = txt("Bitte Wert für Information eingeben.");
  switch (scr_input->currentIndex()) {
    case pgVorgabe:
      if (auswahl->currentText().isEmpty()) break;
      return auswahl->currentText();
    case pgFrei:
      if (freieingabe->text().isEmpty()) break;
      return freieingabe->text();
    case pgDatum:
      if (!datumcheck->isChecked()) {
        if (bubble)
          bubble(datumcheck, txt("Datum aktivieren"),
                 txt("Soll das angegebene Datum gespeichert werden, dann aktiviere das Kontrollkästchen."));
        return std::nullopt;
      }
      return datumwert->date().toString(kShortDate);
    case pgMoney:
      if (moneyedit->text().isEmpty()) {
        if (bubble) bubble(moneyedit, txt("Betrag eingeben"), txt("Bitte gebe einen Betrag ein."));
        return std::nullopt;
      }
      return database::moneyValueText(moneyedit->text());
  }
  QWidget* at = scr_input->currentIndex() == pgVorgabe ? static_cast<QWidget*>(auswahl) : freieingabe;
  if (bubble) bubble(at, title, text);
  return std::nullopt;
}

// The value row and the value store are written as one: a failure leaves
// neither changed.
void Tfrm_Eigenschaft::Button1Click() {
  const std::optional<QString> value = checkedValue();
  if (!value) return;
  dataset::Dataset& values = *data_.VEIGENSCHAFT;
  const int previousRef = sql_.RefID;
  try {
    db::UnitOfWork unit(sql_.transaction());
    if (values.State() == DatasetState::dsBrowse) values.Edit();
    values.fieldByName(QStringLiteral("WERT")).setValue(*value);
    sql_.RefID = values.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
    const bool stored =
        sql_.UpdateFieldValue(values.fieldByName(QStringLiteral("EIGENSCHAFT_ID")).value().toInt(), *value);
    sql_.RefID = previousRef;
    if (!stored) throw std::runtime_error("FIELDVALS");
    values.Post();
    unit.commit();
  } catch (const std::exception& e) {
    sql_.RefID = previousRef;
    core::ConsoleLogException(e, QStringLiteral("Tfrm_Eigenschaft.Button1Click"));
    saveFailed();
    return;
  }
  if (sql_.AfterWrite) sql_.AfterWrite();
  data_.RefreshVEigenschaft();
  accept();
}

void Tfrm_Eigenschaft::saveFailed() {
  ui::WaitCursor wait(Qt::BusyCursor);
  if (data_.VEIGENSCHAFT->State() != DatasetState::dsBrowse) data_.VEIGENSCHAFT->Cancel();
  accept();
  database::answerConcurrentChange();
}

void Tfrm_Eigenschaft::Button2Click() {
  if (!ui::confirm(txt("Änderungen zurücksetzen?"))) return;
  if (data_.VEIGENSCHAFT->State() != DatasetState::dsBrowse) data_.VEIGENSCHAFT->Cancel();
  reject();
}

// ---- the main window's entry -------------------------------------------------------------

namespace {

// Picks the page by the field's kind and shows the value on it.
void preparePage(Tfrm_Eigenschaft& form, const database::TDatenfeld& field, const QString& value, const char* place) {
  form.infolab->setText(field.Caption);
  form.Beschreibung->setText(field.Hint);
  switch (field.FieldTyp) {
    case TFieldTyp::ftDropDown:
      if (!field.Listitems.isEmpty()) {
        form.auswahl->addItems(field.Listitems);
        form.auswahl->setEditable(!field.DropDownList);
        form.auswahl->setCurrentIndex(form.auswahl->findText(value));
        if (form.auswahl->isEditable() && form.auswahl->currentIndex() < 0) form.auswahl->setEditText(value);
        form.scr_input->setCurrentIndex(Tfrm_Eigenschaft::pgVorgabe);
        return;
      }
      break;
    case TFieldTyp::ftoDate: {
      form.scr_input->setCurrentIndex(Tfrm_Eigenschaft::pgDatum);
      if (value.isEmpty()) return;
      QDate date = QDate::fromString(value, kShortDate);
      if (!date.isValid()) date = database::readDateValue(value).value_or(QDate());
      if (!date.isValid()) {
        core::ConsoleLog(QLatin1String(place) + QStringLiteral(" date convert failed."), 5);
        return;
      }
      form.datumwert->setDate(date);
      form.datumcheck->setChecked(true);
      return;
    }
    case TFieldTyp::ftMoney:
      form.scr_input->setCurrentIndex(Tfrm_Eigenschaft::pgMoney);
      if (value.isEmpty()) return;
      if (!database::readMoneyValue(value)) {
        core::ConsoleLog(QLatin1String(place) + QStringLiteral(" moneyedit failed."), 5);
        return;
      }
      form.moneyedit->setText(database::moneyControlText(value));
      return;
    default: break;
  }
  form.freieingabe->setText(value);
  form.scr_input->setCurrentIndex(Tfrm_Eigenschaft::pgFrei);
}

QString addressText(database::TDATA& data) {
  dataset::Dataset& adresse = *data.ADRESSE;
  return adresse.Active() && !adresse.IsEmpty() ? adresse.fieldByName(QStringLiteral("InfoAdrBezeichnung")).asString()
                                                : QString();
}

}  // namespace

bool AddAdressInfo(database::TDATA& data, database::TSQLDatenfelder& sql, int EigenschaftId, QWidget* parent) {
  try {
    const std::optional<database::TDatenfeld> field = sql.LoadDefinition(EigenschaftId);
    if (!field) return false;
    if (!data.VEIGENSCHAFT->Active()) data.DoSql_VEigenschaft(data.CurrentAdressId());
    Tfrm_Eigenschaft form(data, sql, parent);
    dataset::Dataset& values = *data.VEIGENSCHAFT;
    values.Insert();
    values.fieldByName(QStringLiteral("ADRESS_ID")).setValue(data.CurrentAdressId());
    values.fieldByName(QStringLiteral("EIGENSCHAFT_ID")).setValue(EigenschaftId);
    preparePage(form, *field, QString(), "Add_AdressInfo");
    form.Label3->setText(ui::translate("Information:"));
    form.infolab2->setText(addressText(data));
    const bool saved = form.exec() == QDialog::Accepted;
    if (values.State() != DatasetState::dsBrowse) values.Cancel();
    noteAddressInfoAdded();
    return saved;
  } catch (const std::exception& e) {
    core::ConsoleLogLocation(e, QStringLiteral("USERDEFN_FIELDS"), QStringLiteral("Add_AdressInfo"));
    return false;
  }
}

bool EditAdressInfo(database::TDATA& data, database::TSQLDatenfelder& sql, int VerbindungId, QWidget* parent) {
  try {
    dataset::Dataset& values = *data.VEIGENSCHAFT;
    if (!values.Locate(QStringLiteral("VERBINDUNG_ID"), VerbindungId)) return false;
    const std::optional<database::TDatenfeld> field =
        sql.LoadDefinition(values.fieldByName(QStringLiteral("EIGENSCHAFT_ID")).value().toInt());
    if (!field) return false;
    Tfrm_Eigenschaft form(data, sql, parent);
    const QString value = values.fieldByName(QStringLiteral("WERT")).asString();
    preparePage(form, *field, value, "EditAdressInfo");
    form.Label3->setText(field->FieldTyp == TFieldTyp::ftDropDown
                             ? ui::translate("Information \"%s\":").replace(QStringLiteral("%s"), value)
                             : ui::translate("Information:"));
    form.infolab2->setText(addressText(data));
    const bool saved = form.exec() == QDialog::Accepted;
    if (values.State() != DatasetState::dsBrowse) values.Cancel();
    return saved;
  } catch (const std::exception& e) {
    core::ConsoleLogLocation(e, QStringLiteral("USERDEFN_FIELDS"), QStringLiteral("EditAdressInfo"));
    return false;
  }
}

}  // namespace velmora::desk
