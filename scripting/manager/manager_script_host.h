#pragma once

#include "scripting/objects/script_host_access.h"

// What the script objects ask of the script manager, answered by the
// script manager service itself.
namespace velmora::scripting {

class TvelmScripts;

class ManagerScriptHost : public ScriptHostAccess {
 public:
  explicit ManagerScriptHost(TvelmScripts& scripts) : scripts_(scripts) {}

  TvelmScripts& manager() const { return scripts_; }

  bool LoadScript(const QString& scriptName) override;
  QStringList& scriptProperties() override;
  void SaveScript(const QString& scriptName) override;
  bool FetchScript(const QString& fileName) override;
  bool StoreScript(const QString& fileName) override;
  void PrepareScripter() override;
  bool ExecuteEvent(const QString& scriptName, const QString& eventName) override;
  bool GetvmExec() const override;
  void LoadDesignedForm() override;
  QString ScriptFolder() const override;

 private:
  TvelmScripts& scripts_;
};

}  // namespace velmora::scripting
