#pragma once

#include <QString>
#include <QStringList>

// What the script objects ask of the script manager (TvelmScripts): the
// package loaded last with its PROPERTY lines, saving it, the database
// copies of packages, the engine's own scripter, the named events, the
// script mode and the designed dialog of the current script object. The
// script manager implements it; tests give their own.
namespace velmora::scripting {

class ScriptHostAccess {
 public:
  virtual ~ScriptHostAccess() = default;

  // Loads the package ScriptName + ".vmf"; false when that fails.
  virtual bool LoadScript(const QString& scriptName) = 0;
  // The PROPERTY lines of the package loaded last (name "=" value); the
  // next SaveScript writes them.
  virtual QStringList& scriptProperties() = 0;
  virtual void SaveScript(const QString& scriptName) = 0;
  // The database copy of a script file into the script folder and back.
  virtual bool FetchScript(const QString& fileName) = 0;
  virtual bool StoreScript(const QString& fileName) = 0;
  // Makes the engine's own Pascal scripter the current one, halted and empty.
  virtual void PrepareScripter() = 0;
  virtual bool ExecuteEvent(const QString& scriptName, const QString& eventName) = 0;
  // The script mode CC# is above 0.
  virtual bool GetvmExec() const = 0;
  // Loads the designed dialog of the current script object.
  virtual void LoadDesignedForm() = 0;
  // The folder of packages and dialog designs, with its trailing separator.
  virtual QString ScriptFolder() const = 0;
};

}  // namespace velmora::scripting
