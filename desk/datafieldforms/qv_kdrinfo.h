#pragma once

#include "desk/datafieldforms/text_query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace velmora::database {
class TSQLDatenfelder;
}

// "Merkmale": the customer-information fields, definitions without a group
// that are free text or a choice of predefined values, with their presets.
// Two modes: the list ("Vorgabe") and the entry of one definition ("Edit").
// Everything is written at once; there is no transaction across the entry.
namespace velmora::desk {

class Tqv_kdrinfo : public QDialog {
  Q_OBJECT

 public:
  explicit Tqv_kdrinfo(database::TSQLDatenfelder& sql, QWidget* parent = nullptr);

  QStackedWidget* pages;  // "Vorgabe" and "Edit", switched together
  QTreeWidget* fieldGrid;
  QPushButton *btn_new, *btn_edit, *btn_delete, *btn_back;
  QLineEdit* name;
  QRadioButton* ki_txt;
  QRadioButton* ki_werte;
  QWidget* ki_Values;
  QTreeWidget* valueGrid;
  QPushButton *btn_valueAdd, *btn_valueChange, *btn_valueDelete;
  QLineEdit* description;
  QPushButton *btn_next, *btn_previous;

  TextQuery askText;
  CheckBubble bubble;

  bool editing() const;
  int editedId() const { return editedId_; }

  // Reopens the list of definitions without group.
  void OpenFields();
  void OpenValues(int EigenschaftId);
  bool AskRevert();

 public Q_SLOTS:
  void NewClick();
  void EditClick();
  void DeleteClick();
  void CloseClick();
  void ValueAddClick();
  void ValueChangeClick();
  void ValueDeleteClick();
  void NextClick();
  void PreviousClick();
  void kindClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void updateButtons();
  // Stores the definition being entered; false after the shared message
  // for a failed write (the form then ends its work).
  bool postDefinition();
  void writeFailed(const std::exception& e);
  void backToList();

  database::TSQLDatenfelder& sql_;
  int editedId_ = -1;
  bool isNew_ = false;
  bool editing_ = false;
};

// The launcher of the main window: with New, "Neu..." is pressed first.
void ShowCustomerInfo(database::TSQLDatenfelder& sql, bool New);

}  // namespace velmora::desk
