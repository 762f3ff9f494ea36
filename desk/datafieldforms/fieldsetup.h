#pragma once

#include "database/datafields/field_kinds.h"
#include "desk/datafieldforms/text_query.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace velmora::database {
class TIBData;
class TSQLDatenfelder;
class TincrementalField;
}  // namespace velmora::database

// The definition dialog of one data field ("Feldeigenschaften"): caption,
// kind, description, use in letter templates, preset list, group and, for a
// serial number, the linked fields and the counter. The dialog writes only
// counters (at once, not undone by "Abbrechen"); NewField and EditField hand
// the answers to the field list, and the administration stores them.
namespace velmora::desk {

class TDatenfeldBereich;
struct TDatenfeld;

class Tfieldsetup : public QDialog {
  Q_OBJECT

 public:
  // sql may be null (no group choice then); counters are read and written
  // through the Strings component.
  Tfieldsetup(database::TSQLDatenfelder* sql, database::TIBData* strings, QWidget* parent = nullptr);
  ~Tfieldsetup() override;

  QTabWidget* PageControl1;
  QWidget *pageDatenfeld, *pageListe, *pageSerie, *pageGruppe;
  QLineEdit* fieldname;
  QRadioButton *fldedit, *fldcombo, *flddate, *dlfmoney, *fldcheckcombo, *fldseriennr, *fldmemo;
  QLineEdit* beschr;
  QCheckBox* fldpublic;
  QListWidget* ListBox1;
  QPushButton *btnListNew, *btnListChange, *btnListDelete;
  QCheckBox* dropdownlist;
  QComboBox* lstSFProducts;
  QComboBox* lstSFDate;
  QComboBox* serienkennung;
  QSpinBox* Counter;
  QSpinBox* CounterFmt;
  QPushButton* CounterBtn;
  QPushButton* Button7;
  QComboBox* group;
  QPushButton* Button1;  // "Okay"
  QPushButton* Button2;  // "Abbrechen"

  TextQuery askText;
  CheckBubble bubble;

  database::TFieldTyp checkedKind() const;
  void checkKind(database::TFieldTyp kind);
  bool pageShown(QWidget* page) const;

 public Q_SLOTS:
  void UpdatePages();
  void FillSerialLists();
  void groupChange();
  void serienkennungChange();
  void CounterBtnClick();
  void Button7Click();
  void Button1Click();
  void ListNewClick();
  void ListChangeClick();
  void ListDeleteClick();

 private:
  void buildDataPage();
  void buildListPage();
  void buildSerialPage();
  void buildGroupPage();
  void showSerialPage();
  bool counterExists(const QString& name) const;
  void failCheck(QWidget* page, QWidget* at, const QString& title, const QString& text);

  database::TSQLDatenfelder* sql_;
  database::TIBData* strings_;
  std::unique_ptr<database::TincrementalField> counters_;
};

// A new field of the list's group, appended to the list on "Okay"; nothing
// is written to the database. nullptr on "Abbrechen".
TDatenfeld* NewField(TDatenfeldBereich& list, database::TIBData* strings);
// The answers written back into Field; nullptr on "Abbrechen".
TDatenfeld* EditField(TDatenfeldBereich& list, TDatenfeld& Field, database::TIBData* strings);

}  // namespace velmora::desk
