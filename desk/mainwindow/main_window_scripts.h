#pragma once

#include "platform/script/scripter.h"

#include <QObject>

// The main window's share of scripting: its form scripter with the named
// objects scripts of the script object "Desktop" see, the system script
// "customize.vmf" and the events "OnInit" and "OnEventInit" when the window
// is created, and the commands of the menu "Customize": "Install Database
// Fields", "Run OnInit", "Run Testenvioment" and "Debug Modus". Everything
// goes through the script manager service; without it nothing runs.
namespace velmora::desk {

class Tfrm_kdr1;

// The window whose start scripts run now (they run while the window is
// built, before the start-up knows it); null otherwise.
Tfrm_kdr1* windowRunningStartScripts();

class MainWindowScripts : public QObject {
  Q_OBJECT

 public:
  explicit MainWindowScripts(Tfrm_kdr1& window);
  ~MainWindowScripts() override;

  script::Scripter& formScripter() { return formScripter_; }

  // With the script mode above 0: the form scripter becomes the current
  // one, halted and empty, with its named objects. False otherwise.
  bool PreparevelmScript();
  // "customize.vmf", then "Desktop" / "OnInit" and "OnEventInit".
  void runStartScripts();
  // After a tenant switch or refresh: "OnServerChanged" and "OnEventInit".
  void serverChanged();

  void Install1Click();
  void RunOnInit1Click();
  void RunTestenvioment1Click();
  void DebugModus1Click(bool checked);

 private:
  void fire(const char* eventName);

  Tfrm_kdr1& window_;
  script::Scripter formScripter_;
};

}  // namespace velmora::desk
