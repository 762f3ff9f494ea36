#include "desk/datafields/serial_number_field.h"

#include "database/datafields/field_value_texts.h"
#include "desk/datafields/field_controls.h"

#include <QComboBox>

namespace velmora::desk {

TSerienNrFeld::TSerienNrFeld(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

void TSerienNrFeld::Reset() { showStored(QString()); }

// The text is set only when it differs: the card shows the stored number at
// every move.
void TSerienNrFeld::showStored(const QString& value) {
  listPart_.clear();
  datePart_.clear();
  counterPart_.clear();
  constant_ = -1;
  if (text() != value) setText(value);
}

void TSerienNrFeld::setGeneratorName(const QString& Value) {
  generatorName_ = Value;
  ConstantLength = Value.isEmpty() || !CounterDigits ? 0 : CounterDigits(Value);
}

QString TSerienNrFeld::GetLock(TLockField Part) const {
  const auto partText = [this](TLockField part) {
    switch (part) {
      case TLockField::lfComboBox: return listPart_;
      case TLockField::lfDatePicker: return datePart_;
      case TLockField::lfConstant: return counterPart_;
      default: return QString();
    }
  };
  switch (LockField) {
    case TLockField::lfComplete:
      return !listPart_.isEmpty() && !datePart_.isEmpty() && !counterPart_.isEmpty() ? QStringLiteral("locked")
                                                                                     : QString();
    case TLockField::lfSelf: return partText(Part);
    case TLockField::lfComboBox:
    case TLockField::lfDatePicker:
    case TLockField::lfConstant: return partText(LockField);
  }
  return QString();
}

void TSerienNrFeld::TakeListPart() {
  if (ComboBox == nullptr) return;
  const QString chosen = ComboBox->currentText();
  if (chosen.isEmpty()) return;
  if (!listPart_.isEmpty() && !GetLock(TLockField::lfComboBox).isEmpty()) return;
  const qsizetype open = chosen.indexOf(QLatin1Char('('));
  const qsizetype close = chosen.indexOf(QLatin1Char(')'));
  if (open < 0 || close < 0 || close - open < 2) return;
  listPart_ = chosen.mid(open + 1, close - open - 1);
  UpdateConstant();
  ShowText();
}

void TSerienNrFeld::TakeDatePart() {
  if (PlannerDatePicker == nullptr) return;
  const QString date = PlannerDatePicker->text();  // dd.MM.yyyy
  if (date.isEmpty()) return;
  if (!datePart_.isEmpty() && !GetLock(TLockField::lfDatePicker).isEmpty()) return;
  datePart_ = date.mid(3, 2) + date.mid(8, 2);
  UpdateConstant();
  ShowText();
}

void TSerienNrFeld::UpdateConstant() {
  if (constant_ != -1 || generatorName_.isEmpty() || !NextCounterValue) {
    setConstant(constant_);
    return;
  }
  setConstant(NextCounterValue(generatorName_));
}

void TSerienNrFeld::setConstant(int Value) {
  constant_ = Value;
  if (Value <= 0) return;
  if (!counterPart_.isEmpty() && !GetLock(TLockField::lfConstant).isEmpty()) return;
  counterPart_ = QString::number(Value).rightJustified(ConstantLength, QLatin1Char('0'));
  ShowText();
}

void TSerienNrFeld::ShowText() {
  if (database::isCompleteSerialNumber(text())) return;
  const bool complete = !listPart_.isEmpty() && !datePart_.isEmpty() && !counterPart_.isEmpty();
  if (ShowParts) {
    setText(listPart_ + datePart_ + counterPart_ + (complete ? QString(database::kSerialCompleteMark) : QString()));
    return;
  }
  if (complete) setText(listPart_ + datePart_ + counterPart_);
}

}  // namespace velmora::desk
