#include "scripting/manager/manager_script_host.h"

#include "scripting/manager/velm_scripts.h"

namespace velmora::scripting {

bool ManagerScriptHost::LoadScript(const QString& scriptName) { return scripts_.LoadScript(scriptName); }

QStringList& ManagerScriptHost::scriptProperties() { return scripts_.soprops; }

void ManagerScriptHost::SaveScript(const QString& scriptName) { scripts_.SaveScript(scriptName); }

bool ManagerScriptHost::FetchScript(const QString& fileName) { return scripts_.FetchScript(fileName); }

bool ManagerScriptHost::StoreScript(const QString& fileName) { return scripts_.StoreScript(fileName); }

void ManagerScriptHost::PrepareScripter() { scripts_.PrepareScripter(); }

bool ManagerScriptHost::ExecuteEvent(const QString& scriptName, const QString& eventName) {
  return scripts_.ExecuteEvent(scriptName, eventName);
}

bool ManagerScriptHost::GetvmExec() const { return scripts_.GetvmExec(); }

void ManagerScriptHost::LoadDesignedForm() { scripts_.LoadDesignedForm(); }

QString ManagerScriptHost::ScriptFolder() const { return scripts_.ScriptFolder; }

}  // namespace velmora::scripting
