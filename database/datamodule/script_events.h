#pragma once

#include <QString>

#include <memory>

// The named script events the data module fires from its dataset events
// ("OnDatabaseInit" of "DATABASE", "OnAdressBrowse" of "DATABASE" and
// "Desktop", "OnCalc" of "FORECAST").
namespace velmora::database {

class DataScriptEvents {
 public:
  virtual ~DataScriptEvents() = default;
  virtual void fire(const QString& objectName, const QString& eventName) = 0;
};

// The events through the script manager service "SCRIPTER": "DATABASE"
// events run in the engine's own scripter (PrepareScripter), "Desktop"
// events in the main window's form scripter and only while the main window
// exists, the others in the scripter current at the time. A false result
// is logged ("velmScript DATABASE - OnAdressBrowse execute=false"); nothing
// raises.
class ServiceScriptEvents : public DataScriptEvents {
 public:
  void fire(const QString& objectName, const QString& eventName) override;
};

}  // namespace velmora::database
