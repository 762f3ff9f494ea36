#pragma once

#include "platform/db/value.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

// The dialog "Länder": the list of countries and, on the edit page, one
// country's address layout and salutations.
//
// Pages: list <-> edit. The edit page holds one row in insert or edit mode
// until "Weiter" saves it (committed at once) or "Zurück" cancels it. A save
// that the database refuses shows the error and keeps the page with what the
// user typed, the row again in its mode, so that the user can correct and
// save again or go back. A text longer than its slot is refused with a
// message; nothing is ever cut.
namespace velmora::intaddrfmt {

class TDATA_AddrInt4;
struct TCountryRecord;

class TQV4_Countries : public QDialog {
  Q_OBJECT
 public:
  TQV4_Countries(TDATA_AddrInt4& dataModule, QWidget* parent = nullptr);

  bool onEditPage() const;

  // The controls the Parts of the program and the tests address by name.
  QStackedWidget* scr = nullptr;
  QStackedWidget* scr_btn = nullptr;
  QTableView* grid = nullptr;
  QLineEdit* LandText = nullptr;
  QPlainTextEdit* AdvMemo1 = nullptr;
  QComboBox* AddrFields = nullptr;
  QLineEdit* SgDuH1 = nullptr;
  QLineEdit* SgF1 = nullptr;
  QLineEdit* SgH1 = nullptr;
  QLineEdit* Frau1 = nullptr;
  QLineEdit* Herr1 = nullptr;
  QPushButton* EditButton = nullptr;
  QPushButton* DeleteButton = nullptr;

 public Q_SLOTS:
  void NewItemClick();
  void EditItemClick();
  void DeleteItemClick();
  void CloseDlgClick();
  void CommitItemClick();
  void CancelItemClick();
  void cxButton1Click();
  void ds_datenbankDataChange();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QWidget* buildListPage();
  QWidget* buildEditPage();
  void showListPage();
  void showEditPage();
  void clearEditPage();
  void loadRow();
  TCountryRecord recordOfPage() const;
  // Writes the page into the row, posts and commits; false (with the error
  // shown and the row back in its mode) when the database refused it.
  bool saveRow();
  void restoreEditing(bool inserting, const db::Value& strId);
  // True when no unsaved row is open or the user agreed to drop it.
  bool discardEditing();
  void followGridSelection();

  TDATA_AddrInt4& data_;
};

}  // namespace velmora::intaddrfmt
