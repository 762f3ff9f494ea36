#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;

// The control of a serial-number field: a number composed of a code from the
// chosen entry of a linked list field (the text between "(" and ")"), month
// and two-digit year of a linked date field, and the next value of a named
// counter, left-padded with "0" to the counter's digits. The first part taken
// draws the counter; once all three parts are there the number ends with the
// completion mark (character 160) and is never composed again.
//
// LockField says which parts may still change: lfComplete (at creation)
// freezes every part once the number is complete, lfSelf lets each part be
// set once, and lfComboBox, lfDatePicker or lfConstant freeze every part as
// soon as that one part is set.
namespace velmora::desk {

class TPlannerDatePicker;

enum class TLockField { lfComplete, lfSelf, lfComboBox, lfDatePicker, lfConstant };

class TSerienNrFeld : public QLineEdit {
  Q_OBJECT

 public:
  explicit TSerienNrFeld(QWidget* parent = nullptr);

  // The counter's next value (drawn, the counter moves on) and its digits;
  // set by whoever builds the field (the counters of the session).
  std::function<int(const QString& name)> NextCounterValue;
  std::function<int(const QString& name)> CounterDigits;

  QPointer<QComboBox> ComboBox;
  QPointer<TPlannerDatePicker> PlannerDatePicker;
  TLockField LockField = TLockField::lfComplete;
  bool ShowParts = false;
  int ConstantLength = 0;

  int Constant() const { return constant_; }
  void setConstant(int Value);
  QString GeneratorName() const { return generatorName_; }
  // Also sets ConstantLength to the counter's digits (0 without one).
  void setGeneratorName(const QString& Value);

  QString ListPart() const { return listPart_; }
  QString DatePart() const { return datePart_; }
  QString CounterPart() const { return counterPart_; }
  bool linked() const { return ComboBox != nullptr && PlannerDatePicker != nullptr; }

  // Empties parts and text; Constant -1.
  void Reset();
  // A stored number: no parts, Constant -1, the text as stored.
  void showStored(const QString& value);
  void TakeListPart();
  void TakeDatePart();
  void UpdateConstant();
  // Not empty when that part may no longer change.
  QString GetLock(TLockField Part) const;
  void ShowText();

 private:
  int constant_ = -1;
  QString generatorName_;
  QString listPart_;
  QString datePart_;
  QString counterPart_;
};

}  // namespace velmora::desk
