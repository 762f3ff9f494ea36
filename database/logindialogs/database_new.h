#pragma once

#include "core/branding/system_types.h"
#include "database/logindialogs/tenant_pages.h"
#include "database/tenantcreate/first_administrator.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace velmora::core {
class TvelmSubSystem;
}

// "Neuen Mandanten erstellen": describes a tenant database to be created
// and its first user, an administrator with a password of the creator's
// choice (a new tenant has no built-in login). Page 1 the name, kind and
// first user, then page 2 (server) or 3 (local file).
namespace velmora::database {

class TvmDatabaseNew : public QDialog {
  Q_OBJECT

 public:
  explicit TvmDatabaseNew(QWidget* parent = nullptr);

  QStackedWidget* pages = nullptr;
  KindPage kind;
  QLineEdit* adminName = nullptr;     // first name (WORKER.NAME)
  QLineEdit* adminVorname = nullptr;  // last name (WORKER.VORNAME)
  QLineEdit* adminPassword = nullptr;
  QLineEdit* adminPassword2 = nullptr;
  QLineEdit* pfad = nullptr;
  QWidget* dbnamePanel = nullptr;
  QLineEdit* dbname = nullptr;  // preset "CRMDATA.GDB"
  QLabel* serverExample = nullptr;
  QPushButton* cxButton2 = nullptr;  // "Fertigstellen" of the server page
  FilePage local;

  core::TDataBaseInfo record() const;
  TFirstAdministrator administrator() const;

 public Q_SLOTS:
  void cxButton5Click();  // "Weiter"
  void cxButton7Click();  // "Durchsuchen..."
  void cxButton2Click();
  void cxButton4Click();

 private:
  TenantProtocol protocol() const;
};

// The record and, in administrator, the first user; nullptr when cancelled.
std::unique_ptr<core::TDataBaseInfo> ShowDatabaseNew(core::TvelmSubSystem& SubSystem,
                                                     TFirstAdministrator& administrator);

}  // namespace velmora::database
