#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace velmora::contacts {

// "Datum ändern": tomorrow or another date for the selected appointments.
class Tqt_datechange : public QDialog {
  Q_OBJECT

 public:
  explicit Tqt_datechange(QWidget* parent = nullptr);

  QRadioButton *rb_tom, *rb_other;
  QDateEdit* newdate;
  QPushButton *btn_ok, *btn_cancel;

  // Tomorrow when "Morgen" is checked, else the picked date.
  QDate chosenDate() const;
};

// Asks for the new date (the picker starts at today). NewDate is set
// whatever the answer; true on "Okay".
bool AskNewDate(QDate& NewDate, QWidget* parent);

}  // namespace velmora::contacts
