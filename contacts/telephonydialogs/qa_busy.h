#pragma once

#include "contacts/telephonyaddon/tapi_addon.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSlider;

// "Busy": the far end is busy. "Neuer Versuch" schedules a redial after the
// track bar's delay when "autom. Wiederwahl " is checked, else redials now;
// "Abbrechen" gives up.
namespace velmora::contacts {

class Tqa_busy : public QDialog {
  Q_OBJECT

 public:
  explicit Tqa_busy(QWidget* parent = nullptr);

  // What the user chose (Cancel until a button was pressed).
  BusyAnswer answer() const { return answer_; }

  QCheckBox* cb_autoRedial = nullptr;
  QSlider* tb_delay = nullptr;  // milliseconds, 0 to 900000
  QPushButton* btn_retry = nullptr;
  QPushButton* btn_cancel = nullptr;

 private:
  void retryClick();

  BusyAnswer answer_;
};

}  // namespace velmora::contacts
