#pragma once

#include "core/branding/system_types.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class QBoxLayout;

// What the connect and the create dialog share: the first page with the
// connection kind and the protocol, the page of the local file, and the
// rules that turn the input into a tenant record.
namespace velmora::database {

// The entries of the protocol drop-down, by index.
enum TenantProtocol { tpTcpIp = 0, tpNetBios = 1, tpNovell = 2 };

struct KindPage {
  QWidget* page = nullptr;
  QLineEdit* Bez = nullptr;
  QRadioButton* rbLocal = nullptr;    // "lokaler Computer"
  QRadioButton* rbNetwork = nullptr;  // "Netzwerk-Server"
  QComboBox* protocol = nullptr;      // "TCP/IP", "NetBIOS", "Novell"
  QPushButton* next = nullptr;        // "Weiter"
  QPushButton* back = nullptr;        // "Zurück"
  QBoxLayout* layout = nullptr;
};
KindPage makeKindPage(QWidget* parent, const QString& nameCaption, const QString& kindCaption);

struct FilePage {
  QWidget* page = nullptr;
  QLineEdit* directory = nullptr;
  QPushButton* browse = nullptr;  // "Durchsuchen..."
  QLabel* note = nullptr;
  QPushButton* finish = nullptr;  // "Fertigstellen"
  QPushButton* back = nullptr;    // "Zurück"
};
FilePage makeFilePage(QWidget* parent);

// A page with the fields given as (caption, widget) rows and the buttons
// "Zurück" and "Fertigstellen".
QWidget* makeFieldsPage(QWidget* parent, const QList<QPair<QString, QWidget*>>& rows, QPushButton* back,
                        QPushButton* finish);

// The chosen file as it goes into the directory field: NetBIOS names
// without a "\" get the workstation's computer name in front.
QString directoryText(const QString& chosen, TenantProtocol protocol);

// A local file picked for a tenant: when it is read-only, it is made
// writable; true when that happened.
bool liftWriteProtection(const QString& fileName);

// The record of a local tenant: TCP/IP -> ctLocal with DbName and folder
// of the file; NetBIOS -> ctnetbeui with Path the whole text.
core::TDataBaseInfo localTenantRecord(const QString& description, const QString& directory, TenantProtocol protocol);
// The record of a server tenant reached by the protocol.
core::TDataBaseInfo networkTenantRecord(const QString& description, const QString& path, const QString& dbName,
                                        TenantProtocol protocol);

}  // namespace velmora::database
