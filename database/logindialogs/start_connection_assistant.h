#pragma once

#include "core/branding/system_types.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace velmora::core {
class TvelmSubSystem;
}

// The start dialog: user name, password and tenant, and the way into the
// tenant management and the environment test. Its only state is the action
// the login loop carries out after it closed: "terminate" from creation
// until a button sets another, so closing it any other way ends the program.
namespace velmora::database {

class TStartConnectionAssistant : public QDialog {
  Q_OBJECT

 public:
  explicit TStartConnectionAssistant(core::TvelmSubSystem& subSystem, QWidget* parent = nullptr);

  core::TDBOperation Action = core::TDBOperation::terminate;
  QString ConfigFileName;  // the client configuration file chosen for "loadfromini"

  QLineEdit* Username = nullptr;
  QLineEdit* pwd = nullptr;
  QComboBox* databases = nullptr;
  QToolButton* databasesPropertiesButton = nullptr;
  QLabel* hint = nullptr;
  QWidget* setupPanel = nullptr;
  QLabel* setupText1 = nullptr;
  QLabel* setupText2 = nullptr;
  QLabel* managementCaption = nullptr;  // "Mandantenverwaltung"
  QPushButton* BtnLogin = nullptr;      // "Weiter"
  QPushButton* BtnSetup = nullptr;      // "Setup"
  QPushButton* BtnMandant = nullptr;    // "Mandanten"
  QPushButton* cxButton5 = nullptr;     // "Umgebungstest"
  QPushButton* BtnClose = nullptr;      // "Beenden"

 public Q_SLOTS:
  void BtnSetupClick();
  void BtnLoginClick();
  void cxButton5Click();
  void BtnMandantClick();
  void databasesPropertiesButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void FormActivate();
  void fillTenants();
  bool isRegisteredTenant(const QString& text) const;

  core::TvelmSubSystem& subSystem_;
};

// Shows the start dialog modally (with a previous login's name in the user
// name field when userNameText is not empty) and copies its fields into
// login: Pwd, Username, ConfigName, DatabaseId (the tenant's index, -1 when
// the text is none) and FileName. Gives the chosen action.
core::TDBOperation ShowLoginDialog(core::TvelmSubSystem& SubSystem, const QString& userNameText,
                                   core::TLoginInfo& Login);

// The open start dialog, null while none is shown.
TStartConnectionAssistant* openStartDialog();

}  // namespace velmora::database
