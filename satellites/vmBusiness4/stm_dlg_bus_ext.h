#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace velmora::core {
struct TAutomaticNumbers;
}

// The dialog "Nummernkreise setzen": customer and order numbers on or off and
// the next number of each. It edits the record it is given only when the
// user saves; "Abbrechen" leaves it as it was.
namespace velmora::busext {

class TstmDlgBusExt : public QDialog {
  Q_OBJECT
 public:
  TstmDlgBusExt(core::TAutomaticNumbers& numbers, QWidget* owner = nullptr);

  QLabel* Label3 = nullptr;
  QCheckBox* usekdr = nullptr;
  QLineEdit* kdr1 = nullptr;
  QCheckBox* useorder = nullptr;
  QLineEdit* order1 = nullptr;

 public Q_SLOTS:
  void Button1Click();
  void Button2Click();

 private:
  void FormCreate();

  core::TAutomaticNumbers& numbers_;
};

// Shows the dialog modally; true when the user saved, and the record then
// holds the new values.
bool ShowNumberRangeDialog(core::TAutomaticNumbers& numbers, QWidget* owner);

}  // namespace velmora::busext
