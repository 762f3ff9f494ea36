#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace velmora::core {

// The console window "Systemkonsole": the page "Protokoll" lists system
// messages and lets the user end the program or go on; the page
// "Fortschritt" shows the progress of a long server operation. It has no
// close box: it ends through its buttons or through the code that opened it.
class Tqd_protocol : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_protocol(QWidget* parent = nullptr);

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* btnexit = nullptr;
  QPushButton* Button2 = nullptr;
  QLabel* pinfo = nullptr;
  QProgressBar* Progress = nullptr;
  QLabel* Image1 = nullptr;

 public Q_SLOTS:
  void btnexitClick();  // closes with mrRetry: end the program at once
  void Button2Click();  // closes with mrCancel: "Ignorieren"

  // Escape and the window manager's close do not end the window.
  void reject() override;

 private:
  QWidget* createProtocolPage();
  QWidget* createProgressPage();
  QWidget* createInfoPanel();
};

}  // namespace velmora::core
