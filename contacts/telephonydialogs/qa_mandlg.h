#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace velmora::contacts {

class TvelmTapiAddon;

// "Manuell wählen": shows the digits typed on the phone while they arrive
// (the call record's manual person). Not modal, on top of the other
// windows, partly transparent, in the lower right corner of the work area.
class Tqa_mandlg : public QWidget {
  Q_OBJECT

 public:
  explicit Tqa_mandlg(TvelmTapiAddon& addon, QWidget* parent = nullptr);
  ~Tqa_mandlg() override;

  // Shows the manual person's number.
  void OnNumberChange();
  // Stops following the number and puts the earlier handler back; the
  // window is then free to go after the add-on.
  void detach();

  QLineEdit* edt_number = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TvelmTapiAddon& addon_;
  std::function<void()> previousHandler_;
  bool attached_ = true;
};

}  // namespace velmora::contacts
