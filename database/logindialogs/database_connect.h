#pragma once

#include "core/branding/system_types.h"
#include "database/logindialogs/tenant_pages.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace velmora::core {
class TvelmSubSystem;
}

// "Mandanten verbinden": registers an existing tenant database. Page 1 the
// kind and name, then page 2 (server over TCP/IP), 3 (local file) or 4
// (NetBIOS or Novell path).
namespace velmora::database {

class TvmDatabaseConnect : public QDialog {
  Q_OBJECT

 public:
  explicit TvmDatabaseConnect(QWidget* parent = nullptr);

  QStackedWidget* pages = nullptr;
  KindPage kind;
  QLineEdit* pfad = nullptr;
  QLineEdit* dbname = nullptr;
  QPushButton* cxButton2 = nullptr;  // "Fertigstellen" of page 2
  FilePage local;
  QLabel* extLabel = nullptr;
  QLineEdit* extpfad = nullptr;
  QLabel* HTMLabel2 = nullptr;
  QPushButton* cxButton6 = nullptr;  // "Fertigstellen" of page 4

  // The record of the finished input (valid after accept()).
  core::TDataBaseInfo record() const;

 public Q_SLOTS:
  void cxButton5Click();  // "Weiter"
  void cxButton7Click();  // "Durchsuchen..."
  void RefreshAssistClick();
  void HTMLabel2AnchorClick();

 private:
  TenantProtocol protocol() const;
  void showPageFor(bool network, TenantProtocol protocol);
  void protocolChanged(int index);
  void finishWhenFilled(const QList<QLineEdit*>& fields, const QString& message);
};

std::unique_ptr<core::TDataBaseInfo> ShowDatabaseConnect(core::TvelmSubSystem& SubSystem);

}  // namespace velmora::database
