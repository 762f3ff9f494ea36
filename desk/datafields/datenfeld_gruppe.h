#pragma once

#include "database/datafields/datenfeld.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace velmora::database {
class TSQLDatenfelder;
}

// The fields of a data-field group on its panel: one label and one input
// control per definition, created in two passes (first: labels, text, date
// and serial-number fields; second: lists, amounts, multiple choices and
// notes), laid out in two columns, filled from the value cache of the
// current address and written back.
namespace velmora::desk {

class TCalcEdit;
class TCheckComboBox;
class TNoteMemo;
class TPlannerDatePicker;
class TSerienNrFeld;

// A definition on the card: where its label and its control are, who takes
// its value when the group is saved, and who follows its changes (a
// serial-number field linked to it).
struct TDatenfeld : database::TDatenfeld {
  int LabelInx = -1;
  int FieldInx = 0;
  std::function<void(const QString& value, const QString& groupname, int DbId)> OnWriteData;
  std::function<void(QObject* sender)> OnLinkedField;
};

// What a change in a field control may trigger beyond the data-change
// event: the assistant's note when a note is full while the address is
// being entered. Set by the main window's data-field part.
struct DataFieldNotices {
  std::function<void()> noteFull;
};
DataFieldNotices& dataFieldNotices();

class TDatenfeldGruppe : public QObject {
  Q_OBJECT

 public:
  explicit TDatenfeldGruppe(database::TSQLDatenfelder& sql, QObject* owner = nullptr);
  ~TDatenfeldGruppe() override;

  QPointer<QWidget> Panel;
  int LabelTop = 10;
  int FieldTop = 10;
  int Border = 13;
  int FieldWidth = 0;
  int maxsize = 0;
  QStringList CompList;
  bool FireChanging = true;
  static constexpr int kSpacing = 5;
  static constexpr int kNoteHeightExtra = 35;

  void setFields(std::vector<TDatenfeld*> fields) { fields_ = std::move(fields); }
  const std::vector<TDatenfeld*>& fields() const { return fields_; }

  bool PrePareGruppe(bool FirstPass, bool SecondPass);
  bool ArrangeControls();
  void DataChange(QObject* Sender);
  // Frees every control it made.
  void clearControls();

  // The control look-ups; nullptr for an index outside the list.
  QLabel* label(int index) const;
  QLineEdit* edit(int index) const;
  QComboBox* combo(int index) const;
  TPlannerDatePicker* date(int index) const;
  TCalcEdit* mask(int index) const;
  TCheckComboBox* chcombo(int index) const;
  TSerienNrFeld* serial(int index) const;
  TNoteMemo* memo(int index) const;
  // The input control of a field, nullptr while it has none.
  QWidget* controlOf(const TDatenfeld& field) const;

  // Height of a one-line control; a note is kNoteHeightExtra higher, so that
  // every label stays level with its control.
  int controlHeight() const;

  // Shows the stored value in the field's control (cache: "no value" is an
  // empty text); an amount that cannot be read shows "0" with the message.
  void showValue(const TDatenfeld& field, const QString& value, bool hasValue, const QString& place);
  void clearValue(const TDatenfeld& field);
  // The value the field's control hands over on saving; nothing for an
  // empty date and for an unreadable amount the user did not touch.
  std::optional<QString> valueToSave(const TDatenfeld& field) const;

 private:
  template <class W>
  W* created(W* control, const TDatenfeld& field, int i, const char* prefix, std::vector<QPointer<W>>& list,
             bool input = true);
  void createControl(TDatenfeld& field, int i, bool firstPass, bool secondPass);
  void linkSerialField(TSerienNrFeld& serialField, const TDatenfeld& field);

  database::TSQLDatenfelder& sql_;
  std::vector<TDatenfeld*> fields_;
  std::vector<QPointer<QLabel>> labels_;
  std::vector<QPointer<QLineEdit>> edits_;
  std::vector<QPointer<QComboBox>> combos_;
  std::vector<QPointer<TPlannerDatePicker>> dates_;
  std::vector<QPointer<TCalcEdit>> masks_;
  std::vector<QPointer<TCheckComboBox>> chcombos_;
  std::vector<QPointer<TSerienNrFeld>> serials_;
  std::vector<QPointer<TNoteMemo>> memos_;
  // The input control made for each place in the field list (the values are
  // shown through it at every move of the card).
  std::vector<QPointer<QWidget>> inputs_;
};

}  // namespace velmora::desk
