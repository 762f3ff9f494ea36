#pragma once

#include "desk/forecast/forecast_addon.h"

#include <QObject>
#include <QStringList>

namespace velmora::desk::testing {

// A stand-in of the add-on for the tests: publishes the add-on's interface
// and writes down every property put and method call in order.
class FakeForecastAddOn : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.velmora.Tendix4.ForecastList4")
  Q_PROPERTY(QString AddressName READ addressName WRITE setAddressName)
  Q_PROPERTY(int AddressID READ addressId WRITE setAddressId)
  Q_PROPERTY(QString DatabasePath READ databasePath WRITE setDatabasePath)

 public:
  QStringList calls;

  QString addressName() const { return {}; }
  void setAddressName(const QString& v) { calls << QStringLiteral("AddressName=") + v; }
  int addressId() const { return 0; }
  void setAddressId(int v) { calls << QStringLiteral("AddressID=%1").arg(v); }
  QString databasePath() const { return {}; }
  void setDatabasePath(const QString& v) { calls << QStringLiteral("DatabasePath=") + v; }

 public Q_SLOTS:
  void Init() { calls << QStringLiteral("Init"); }
  void OpenList() { calls << QStringLiteral("OpenList"); }
  void OpenPipeline() { calls << QStringLiteral("OpenPipeline"); }
  void OpenDetails(int which) { calls << QStringLiteral("OpenDetails(%1)").arg(which); }
  void Close() { calls << QStringLiteral("Close"); }
};

}  // namespace velmora::desk::testing
