#pragma once

#include "desk/datafieldforms/text_query.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace velmora::database {
class TDATA;
class TSQLDatenfelder;
}  // namespace velmora::database

// "Neues Merkmal hinterlegen": the value of one customer-information field
// ("Merkmal") of the current address. The value row is the current row of
// TDATA's VEIGENSCHAFT (table VADREIG), inserted or positioned by the
// caller; saving writes it there and into the value store FIELDVALS.
namespace velmora::desk {

class TCalcEdit;

class Tfrm_Eigenschaft : public QDialog {
  Q_OBJECT

 public:
  enum Page { pgVorgabe = 0, pgFrei = 1, pgDatum = 2, pgMoney = 3 };

  Tfrm_Eigenschaft(database::TDATA& dataModule, database::TSQLDatenfelder& sql, QWidget* parent = nullptr);

  QLabel* infolab;
  QLabel* infolab2;
  QLabel* Beschreibung;
  QLabel* Label3;
  QStackedWidget* scr_input;
  QComboBox* auswahl;
  QLineEdit* freieingabe;
  QDateEdit* datumwert;
  QCheckBox* datumcheck;
  TCalcEdit* moneyedit;
  QPushButton* Button1;  // "Weiter"
  QPushButton* Button2;  // "Zurück"

  CheckBubble bubble;

 public Q_SLOTS:
  void Button1Click();
  void Button2Click();

 private:
  // The value to store from the visible page; nothing when its check failed.
  std::optional<QString> checkedValue();
  void saveFailed();

  database::TDATA& data_;
  database::TSQLDatenfelder& sql_;
};

// The main window's entry of a value: a new one of the field for the current
// address, or the value row VerbindungId. The input page follows the field's
// kind. True when the value was saved.
bool AddAdressInfo(database::TDATA& data, database::TSQLDatenfelder& sql, int EigenschaftId, QWidget* parent);
bool EditAdressInfo(database::TDATA& data, database::TSQLDatenfelder& sql, int VerbindungId, QWidget* parent);

}  // namespace velmora::desk
