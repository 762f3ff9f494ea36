#pragma once

#include <QString>

#include <memory>

// The named script events the data module fires from its dataset events
// ("OnDatabaseInit" of "DATABASE", "OnAdressBrowse" of "DATABASE" and
// "Desktop", "OnCalc" of "FORECAST"). The script host installs its own
// implementation once it exists; until then every event is written to the
// debug log and does nothing else.
namespace velmora::database {

class DataScriptEvents {
 public:
  virtual ~DataScriptEvents() = default;
  virtual void fire(const QString& objectName, const QString& eventName) = 0;
};

// The stand-in while no script host is installed: one debug line per event.
class LoggedScriptEvents : public DataScriptEvents {
 public:
  void fire(const QString& objectName, const QString& eventName) override;
};

}  // namespace velmora::database
