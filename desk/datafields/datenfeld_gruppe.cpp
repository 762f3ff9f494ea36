#include "desk/datafields/datenfeld_gruppe.h"

#include "core/log/velmconsole.h"
#include "database/datafields/field_value_texts.h"
#include "database/datafields/incremental_field.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/strings/strings_data.h"
#include "desk/datafields/field_controls.h"
#include "desk/datafields/serial_number_field.h"
#include "platform/ui/message_service.h"
#include "platform/ui/termination.h"
#include "platform/ui/translate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <stdexcept>

namespace velmora::desk {

namespace {

using database::TFieldTyp;

// Set on an amount edit that shows "0" in place of a stored value it could
// not read, until the user types into it.
constexpr const char* kUnreadableAmount = "storedAmountUnreadable";

bool firstPassKind(TFieldTyp kind) {
  return kind == TFieldTyp::ftText || kind == TFieldTyp::ftoDate || kind == TFieldTyp::ftSerialNumber;
}

template <class W>
W* at(const std::vector<QPointer<W>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[std::size_t(index)].data() : nullptr;
}

template <class W>
void freeAll(std::vector<QPointer<W>>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) delete it->data();
  list.clear();
}

// Filling the controls of every group for each address: a control whose
// text stays is not touched, so that only what changed is painted again.
void showText(QLineEdit& edit, const QString& text) {
  if (edit.text() != text) edit.setText(text);
}

void setBackground(QWidget& control, const char* colour) {
  control.setStyleSheet(QStringLiteral("background: %1").arg(QLatin1String(colour)));
}

}  // namespace

DataFieldNotices& dataFieldNotices() {
  static DataFieldNotices notices;
  return notices;
}

TDatenfeldGruppe::TDatenfeldGruppe(database::TSQLDatenfelder& sql, QObject* owner) : QObject(owner), sql_(sql) {}

TDatenfeldGruppe::~TDatenfeldGruppe() { clearControls(); }

void TDatenfeldGruppe::clearControls() {
  freeAll(memos_);
  freeAll(serials_);
  freeAll(chcombos_);
  freeAll(masks_);
  freeAll(dates_);
  freeAll(combos_);
  freeAll(edits_);
  freeAll(labels_);
  inputs_.clear();
  CompList.clear();
}

QLabel* TDatenfeldGruppe::label(int index) const { return at(labels_, index); }
QLineEdit* TDatenfeldGruppe::edit(int index) const { return at(edits_, index); }
QComboBox* TDatenfeldGruppe::combo(int index) const { return at(combos_, index); }
TPlannerDatePicker* TDatenfeldGruppe::date(int index) const { return at(dates_, index); }
TCalcEdit* TDatenfeldGruppe::mask(int index) const { return at(masks_, index); }
TCheckComboBox* TDatenfeldGruppe::chcombo(int index) const { return at(chcombos_, index); }
TSerienNrFeld* TDatenfeldGruppe::serial(int index) const { return at(serials_, index); }
TNoteMemo* TDatenfeldGruppe::memo(int index) const { return at(memos_, index); }

// FieldInx is 0 until a field has its control, so the control found must be
// the one made for this field's place.
QWidget* TDatenfeldGruppe::controlOf(const TDatenfeld& field) const {
  // A field's label is made at its place in the list.
  const int place = field.LabelInx;
  QWidget* control = nullptr;
  switch (field.FieldTyp) {
    case TFieldTyp::ftText: control = edit(field.FieldInx); break;
    case TFieldTyp::ftDropDown: control = combo(field.FieldInx); break;
    case TFieldTyp::ftoDate: control = date(field.FieldInx); break;
    case TFieldTyp::ftMoney: control = mask(field.FieldInx); break;
    case TFieldTyp::ftCheckCombo: control = chcombo(field.FieldInx); break;
    case TFieldTyp::ftSerialNumber: control = serial(field.FieldInx); break;
    case TFieldTyp::ftNote: control = memo(field.FieldInx); break;
  }
  const bool atPlace = control != nullptr && place >= 0 && place < static_cast<int>(inputs_.size()) &&
                       inputs_[std::size_t(place)] == control;
  return atPlace ? control : nullptr;
}

int TDatenfeldGruppe::controlHeight() const {
  const QLabel* first = label(0);
  const int labelHeight = first != nullptr ? first->sizeHint().height() : (Panel ? Panel->fontMetrics().height() : 16);
  return labelHeight + Border - kSpacing;
}

// ---- creating ---------------------------------------------------------------------------

template <class W>
W* TDatenfeldGruppe::created(W* control, const TDatenfeld& field, int i, const char* prefix,
                             std::vector<QPointer<W>>& list, bool input) {
  control->setObjectName(QLatin1String(prefix) + QString::number(i));
  control->setProperty("Tag", i);
  if (input) {
    control->hide();
    control->setToolTip(field.Hint);
    if (inputs_.size() <= std::size_t(i)) inputs_.resize(std::size_t(i) + 1);
    inputs_[std::size_t(i)] = control;
  }
  list.push_back(control);
  CompList.append(control->objectName());
  return control;
}

void TDatenfeldGruppe::createControl(TDatenfeld& field, int i, bool firstPass, bool secondPass) {
  if (firstPassKind(field.FieldTyp) ? !firstPass : !secondPass) return;
  QWidget* panel = Panel.data();
  QString value;
  const bool hasValue = sql_.GetCachedValue(field.Tag, value);
  switch (field.FieldTyp) {
    case TFieldTyp::ftText: {
      auto* control = created(new QLineEdit(panel), field, i, "text", edits_);
      control->setMaxLength(database::kMaxValueLength);
      connect(control, &QLineEdit::textEdited, this, [this, control] { DataChange(control); });
      field.FieldInx = static_cast<int>(edits_.size()) - 1;
      break;
    }
    case TFieldTyp::ftDropDown: {
      auto* control = created(new QComboBox(panel), field, i, "combo", combos_);
      control->setEditable(!field.DropDownList);
      control->addItems(field.Listitems);
      connect(control, &QComboBox::activated, this, [this, control] { DataChange(control); });
      if (control->lineEdit() != nullptr)
        connect(control->lineEdit(), &QLineEdit::textEdited, this, [this, control] { DataChange(control); });
      field.FieldInx = static_cast<int>(combos_.size()) - 1;
      break;
    }
    case TFieldTyp::ftoDate: {
      auto* control = created(new TPlannerDatePicker(panel), field, i, "date", dates_);
      connect(control, &TPlannerDatePicker::userChanged, this, [this, control] { DataChange(control); });
      field.FieldInx = static_cast<int>(dates_.size()) - 1;
      break;
    }
    case TFieldTyp::ftMoney: {
      auto* control = created(new TCalcEdit(panel), field, i, "mask", masks_);
      connect(control, &TCalcEdit::userChanged, this, [this, control] {
        control->setProperty(kUnreadableAmount, false);
        DataChange(control);
      });
      field.FieldInx = static_cast<int>(masks_.size()) - 1;
      break;
    }
    case TFieldTyp::ftCheckCombo: {
      auto* control = created(new TCheckComboBox(panel), field, i, "chcombo", chcombos_);
      QStringList entries = field.Listitems;
      entries.sort(Qt::CaseInsensitive);
      control->setEntries(entries);
      connect(control, &TCheckComboBox::userChanged, this, [this, control] { DataChange(control); });
      field.FieldInx = static_cast<int>(chcombos_.size()) - 1;
      break;
    }
    case TFieldTyp::ftSerialNumber: {
      auto* control = created(new TSerienNrFeld(panel), field, i, "serial", serials_);
      control->ShowParts = true;
      // The counters on the fields' transaction as it is at the moment.
      control->NextCounterValue = [this](const QString& name) {
        database::TIBData strings;
        strings.setTransaction(&sql_.transaction());
        return database::TincrementalField(&strings).NextValue(name);
      };
      control->CounterDigits = [this](const QString& name) {
        database::TIBData strings;
        strings.setTransaction(&sql_.transaction());
        return database::TincrementalField(&strings).GetDigits(name);
      };
      control->setGeneratorName(field.Listitems.size() == 3 ? field.Listitems[2] : QString());
      field.FieldInx = static_cast<int>(serials_.size()) - 1;
      break;
    }
    case TFieldTyp::ftNote: {
      auto* control = created(new TNoteMemo(database::kMaxNoteLength, panel), field, i, "me", memos_);
      connect(control, &TNoteMemo::userChanged, this, [this, control] { DataChange(control); });
      field.FieldInx = static_cast<int>(memos_.size()) - 1;
      break;
    }
  }
  showValue(field, value, hasValue, QStringLiteral("TDatenfeldGruppe.PrePareGruppe"));
}

bool TDatenfeldGruppe::PrePareGruppe(bool FirstPass, bool SecondPass) {
  try {
    std::optional<database::ValueCacheScope> cache;
    if (!fields_.empty()) cache.emplace(sql_);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      TDatenfeld& field = *fields_[i];
      const int index = static_cast<int>(i);
      if (FirstPass) {
        auto* caption = created(new QLabel(field.Caption, Panel.data()), field, index, "label", labels_, false);
        caption->adjustSize();
        field.LabelInx = static_cast<int>(labels_.size()) - 1;
      }
      createControl(field, index, FirstPass, SecondPass);
    }
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDatenfeldGruppe.PrePareGruppe"));
    return false;
  }
}

// ---- values -------------------------------------------------------------------------------

void TDatenfeldGruppe::showValue(const TDatenfeld& field, const QString& value, bool hasValue, const QString& place) {
  QWidget* control = controlOf(field);
  if (control == nullptr) return;
  switch (field.FieldTyp) {
    case TFieldTyp::ftText: showText(*static_cast<QLineEdit*>(control), hasValue ? value : QString()); break;
    case TFieldTyp::ftDropDown: {
      auto* box = static_cast<QComboBox*>(control);
      if (field.DropDownList) {
        const int entry = hasValue ? box->findText(value) : -1;
        if (box->currentIndex() != entry) box->setCurrentIndex(entry);
      } else {
        if (!hasValue && box->currentIndex() != -1) box->setCurrentIndex(-1);
        if (box->currentText() != (hasValue ? value : QString())) {
          box->setEditText(hasValue ? value : QString());
          if (box->lineEdit() != nullptr) box->lineEdit()->setCursorPosition(0);
        }
      }
      break;
    }
    case TFieldTyp::ftoDate: {
      auto* picker = static_cast<TPlannerDatePicker*>(control);
      const std::optional<QDate> date = hasValue ? database::readDateValue(value) : std::nullopt;
      if (date) {
        picker->setDate(*date);
      } else {
        picker->clear();
        if (hasValue) core::ConsoleLog(place + QStringLiteral(": Datum nicht lesbar: ") + value, 1);
      }
      break;
    }
    case TFieldTyp::ftMoney: {
      auto* amount = static_cast<TCalcEdit*>(control);
      amount->setProperty(kUnreadableAmount, false);
      if (!hasValue) {
        showText(*amount, QString());
        break;
      }
      if (database::readMoneyValue(value)) {
        showText(*amount, database::moneyControlText(value));
        break;
      }
      // The stored text stays in the database until the user enters another
      // amount: only showing it never writes "0" over it.
      amount->setText(QStringLiteral("0"));
      amount->setProperty(kUnreadableAmount, true);
      core::ConsoleLog(place + QStringLiteral(": '") + value + QStringLiteral("' ist kein gültiger Gleitkommawert"), 1);
      ui::showMessage(ui::translate("Ungültiger Zahlenwert %s in Gruppe gefunden. Der Wert wird auf 0 gesetzt.  Sie "
                                    "sollten den Zahlenwert berichtigen, damit die Adresslisten-Selektion nicht "
                                    "beeinträchtigt wird.")
                          .replace(QStringLiteral("%s"), value));
      break;
    }
    case TFieldTyp::ftCheckCombo:
      static_cast<TCheckComboBox*>(control)->setChecked(hasValue ? database::choiceEntries(value) : QStringList());
      break;
    case TFieldTyp::ftSerialNumber: {
      static_cast<TSerienNrFeld*>(control)->showStored(hasValue ? value : QString());
      break;
    }
    case TFieldTyp::ftNote:
      static_cast<TNoteMemo*>(control)->setLines(hasValue ? database::noteLines(value) : QStringList());
      break;
  }
}

void TDatenfeldGruppe::clearValue(const TDatenfeld& field) {
  QWidget* control = controlOf(field);
  if (control == nullptr) return;
  switch (field.FieldTyp) {
    case TFieldTyp::ftText: static_cast<QLineEdit*>(control)->clear(); break;
    case TFieldTyp::ftDropDown: {
      auto* box = static_cast<QComboBox*>(control);
      box->setCurrentIndex(-1);
      if (box->isEditable()) box->setEditText(QString());
      break;
    }
    case TFieldTyp::ftoDate: static_cast<TPlannerDatePicker*>(control)->clear(); break;
    case TFieldTyp::ftMoney:
      control->setProperty(kUnreadableAmount, false);
      static_cast<TCalcEdit*>(control)->clear();
      break;
    case TFieldTyp::ftCheckCombo: static_cast<TCheckComboBox*>(control)->setChecked({}); break;
    case TFieldTyp::ftSerialNumber: static_cast<TSerienNrFeld*>(control)->Reset(); break;
    case TFieldTyp::ftNote: static_cast<TNoteMemo*>(control)->setLines({}); break;
  }
}

std::optional<QString> TDatenfeldGruppe::valueToSave(const TDatenfeld& field) const {
  QWidget* control = controlOf(field);
  if (control == nullptr) return std::nullopt;
  switch (field.FieldTyp) {
    case TFieldTyp::ftText: return static_cast<QLineEdit*>(control)->text();
    case TFieldTyp::ftDropDown: return static_cast<QComboBox*>(control)->currentText();
    case TFieldTyp::ftSerialNumber: return static_cast<TSerienNrFeld*>(control)->text();
    case TFieldTyp::ftoDate: {
      const std::optional<QDate> date = static_cast<TPlannerDatePicker*>(control)->date();
      if (!date) return std::nullopt;  // an emptied picker keeps the stored date
      return database::dateValueText(*date).left(10);
    }
    case TFieldTyp::ftMoney:
      if (control->property(kUnreadableAmount).toBool()) return std::nullopt;
      return database::moneyValueText(static_cast<TCalcEdit*>(control)->text());
    case TFieldTyp::ftCheckCombo:
      return database::choiceValueText(static_cast<TCheckComboBox*>(control)->checkedEntries());
    case TFieldTyp::ftNote: return database::noteValueText(static_cast<TNoteMemo*>(control)->lines());
  }
  return std::nullopt;
}

// ---- layout -------------------------------------------------------------------------------

bool TDatenfeldGruppe::ArrangeControls() {
  LabelTop = 10;
  Border = 13;
  FieldTop = 10;
  int widest = 0;
  if (fields_.empty()) {
    FieldTop = Border + FieldTop + 30;
    maxsize = FieldTop;
    return false;
  }
  try {
    const int height = controlHeight();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      QLabel* caption = label(static_cast<int>(i));
      if (caption == nullptr) break;
      caption->move(10, LabelTop);
      caption->show();
      LabelTop += caption->height() + Border;
      widest = std::max(widest, caption->width());
      if (fields_[i]->FieldTyp == TFieldTyp::ftNote) LabelTop += kNoteHeightExtra;
    }
    FieldWidth = FieldWidth - widest - 30;
    for (TDatenfeld* field : fields_) {
      QWidget* control = controlOf(*field);
      if (control == nullptr) break;
      control->move(widest + 20, FieldTop);
      // As high as a label and the border, so that labels and controls stay level.
      control->setFixedHeight(field->FieldTyp == TFieldTyp::ftNote ? height + kNoteHeightExtra : height);
      FieldTop += control->height() + kSpacing;
      control->show();
      control->setFixedWidth(std::max(FieldWidth, 40));
      if (field->FieldTyp == TFieldTyp::ftSerialNumber) linkSerialField(*static_cast<TSerienNrFeld*>(control), *field);
    }
    FieldTop = FieldTop + kSpacing + 30;
    maxsize = FieldTop;
    return true;
  } catch (...) {
    FieldTop = Border + FieldTop + 30;
    maxsize = FieldTop;
    throw;
  }
}

void TDatenfeldGruppe::linkSerialField(TSerienNrFeld& serialField, const TDatenfeld& field) {
  database::SerialLinks links;
  if (!database::serialLinksOf(field, links)) {
    setBackground(serialField, "silver");
    return;
  }
  if (!serialField.linked()) {
    bool list = false;
    bool date = false;
    for (TDatenfeld* other : fields_) {
      if (!list && other->FieldTyp == TFieldTyp::ftDropDown &&
          other->Caption.compare(links.listField, Qt::CaseInsensitive) == 0) {
        serialField.ComboBox = combo(other->FieldInx);
        QPointer<TSerienNrFeld> target(&serialField);
        if (serialField.ComboBox != nullptr) {
          other->OnLinkedField = [target](QObject*) {
            if (target) target->TakeListPart();
          };
          list = true;
        }
      } else if (!date && other->FieldTyp == TFieldTyp::ftoDate &&
                 other->Caption.compare(links.dateField, Qt::CaseInsensitive) == 0) {
        serialField.PlannerDatePicker = this->date(other->FieldInx);
        QPointer<TSerienNrFeld> target(&serialField);
        if (serialField.PlannerDatePicker != nullptr) {
          other->OnLinkedField = [target](QObject*) {
            if (target) target->TakeDatePart();
          };
          date = true;
        }
      }
      if (list && date) break;
    }
  }
  setBackground(serialField, serialField.linked() ? "white" : "silver");
}

// ---- changes ------------------------------------------------------------------------------

void TDatenfeldGruppe::DataChange(QObject* Sender) {
  if (ui::terminationRequested() || !sql_.OnDataFieldChange || !FireChanging) return;
  sql_.OnDataFieldChange(Sender);
  const QVariant tag = Sender != nullptr ? Sender->property("Tag") : QVariant();
  if (tag.isValid()) {
    const int index = tag.toInt();
    if (index >= 0 && index < static_cast<int>(fields_.size()) && fields_[std::size_t(index)]->OnLinkedField)
      fields_[std::size_t(index)]->OnLinkedField(this);
  }
  if (auto* note = qobject_cast<TNoteMemo*>(Sender);
      note != nullptr && note->toPlainText().size() == note->maxLength() && dataFieldNotices().noteFull)
    dataFieldNotices().noteFull();
}

}  // namespace velmora::desk
