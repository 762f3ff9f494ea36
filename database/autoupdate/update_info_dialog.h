#pragma once

#include "database/autoupdate/update_inf.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The window that shows what an update brings and lets the user start it.
namespace velmora::database {

class Tdlg_updateinfo : public QDialog {
  Q_OBJECT

 public:
  // The window shows info and, on a "FILE:" link, names the installer in it.
  Tdlg_updateinfo(TUpdateInf& info, QWidget* parent = nullptr);

  QLabel* updatecaption = nullptr;
  QLabel* HTMLabel1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Update starten", only when a file is offered
  QPushButton* Button2 = nullptr;  // "Abbrechen"

 public Q_SLOTS:
  // A link whose target contains "FILE:" makes the text after it the
  // installer and closes the window as "Update starten"; any other link is
  // opened by the desktop and the window stays.
  void HTMLabel1LinkClick(const QString& link);

 private:
  TUpdateInf& info_;
};

// Shows the window modally; true for "Update starten" (or a "FILE:" link).
bool ShowUpdateInfoDialog(TUpdateInf& info, QWidget* parent = nullptr);

}  // namespace velmora::database
