#pragma once

#include "core/branding/system_types.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace velmora::core {
class TvelmSubSystem;
}

// The tenant manager "Mandanten": create, connect, load a client
// configuration, test or unregister a tenant. It only chooses; the login
// loop carries the action out. The action is "cancel" until a button sets
// another.
namespace velmora::database {

class TvmDatabaseManager : public QDialog {
  Q_OBJECT

 public:
  // mode 0 puts the panel of the registered tenants first, mode 1 the panel
  // for a new tenant.
  TvmDatabaseManager(core::TvelmSubSystem* subSystem, int mode, QWidget* parent = nullptr);

  core::TDBOperation Action = core::TDBOperation::cancel;

  QLabel* heading = nullptr;
  QWidget* newPanel = nullptr;
  QWidget* existingPanel = nullptr;
  QComboBox* diagosedatabase = nullptr;
  QLabel* mirrodelLabel = nullptr;
  QPushButton* BtnSetup = nullptr;        // "Neuen Mandant erstellen"
  QPushButton* cxButton4 = nullptr;       // "Mandant verbinden"
  QPushButton* cxButton1 = nullptr;       // "Kofigurationsdatei laden"
  QPushButton* cxButton2 = nullptr;       // "Zurück"
  QPushButton* cxButton5 = nullptr;       // "Diagnose"
  QPushButton* cxButton3 = nullptr;       // "Löschen"
  QPushButton* BtnMirrodel = nullptr;     // "Optionen"
  QPushButton* BtnMirrodelNew = nullptr;  // "Neu..."

 public Q_SLOTS:
  void cxButton5Click();
  void cxButton3Click();
  void BtnMirrodelClick();

 private:
  void FormCreate();
  void closeWith(core::TDBOperation action);

  core::TvelmSubSystem* subSystem_ = nullptr;
};

// Shows the manager; gives its action. The owner is the dialog it is opened
// from (or null); without a sub-system object the running program's is used.
core::TDBOperation ShowDatabaseManager(int Mode, QWidget* Owner, core::TvelmSubSystem* subSystem = nullptr);

}  // namespace velmora::database
