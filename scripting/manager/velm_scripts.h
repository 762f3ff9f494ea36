#pragma once

#include "core/services/velm_scripts.h"
#include "scripting/manager/file_cache.h"
#include "scripting/manager/script_package.h"
#include "scripting/manager/script_project.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The script manager service "SCRIPTER": it finds the package of a script
// object in the Scripts folder, reads its properties, event sections and
// libraries, decides by the script mode (option "CC#") whether a section
// runs, splices the libraries its "{$LIB" line names from the System folder
// and hands the source to the script engine module. Packages, event lists
// and libraries are read once while their files stay unchanged, and the
// engine reuses compiled sections, so events that fire on every address
// move cost a run, not a compile.
//
// Database copies of script files are rows of the document store ("DM")
// with ID2 -6 and the file name as description. With ReadFromDatabase on,
// every package is fetched from its copy before use; a copy that cannot be
// had makes the event report false instead of running an old file.
namespace velmora::contacts {
class TvelmDocument;
}

namespace velmora::scripting {

class Tvmcompiler;

class TvelmScripts : public core::TvelmScripts {
 public:
  TvelmScripts();

  QStringList soprops;
  QStringList soLibs;
  QList<QStringList> soScripts;
  bool ReadFromDatabase = false;
  TvelmScriptProject Project;
  std::function<void()> OnDesignModeDeactive;

  void Start() override;
  void Stop() override;

  bool ExecuteEvent(const QString& ScriptName, const QString& EventName) override;
  bool ExecuteSystemScript(const QString& FileName, int LibrarySet) override;
  bool ExecuteSystemScriptRoutine(const QString& FileName, const QString& RoutineName) override;
  void PrepareScripter() override;
  bool GetvmExec() const override { return scriptMode() > 0; }

  bool LoadScript(const QString& ScriptName);
  // Writes the package loaded last under ScriptName: the new file is
  // written completely before it replaces the old one; false (and a log
  // line) when that fails, the old package then stays.
  bool SaveScript(const QString& ScriptName);
  QStringList GetEventList(const QString& PackageFile);
  // Splices the libraries of the engine's current source.
  void IncludeLibraries();
  bool FetchScript(const QString& FileName);
  bool StoreScript(const QString& FileName);

  // The form designer and the script editor come with the customizing
  // tools; until then these log that they are not available.
  void EditScript(const QString& ObjectName);
  void EditScriptAt(const QString& ObjectName, const QString& EventName, bool Modal);
  void SetDesignPanel(const QString& ObjectName, QWidget* Panel);
  void SetDesignMode(bool Active);
  // Loads the saved dialog design of ScriptObjectName into the design panel.
  void LoadDesignedForm();

  // The document store; unset: the registered service "DM".
  std::function<contacts::TvelmDocument*()> documentStore;

  // The script mode; unset: the option CC# of the running sub-system.
  void setScriptModeQuery(std::function<int()> query) { scriptModeQuery_ = std::move(query); }
  int scriptMode() const;

 private:
  bool runSystemScript(const QString& FileName, const std::function<bool(Tvmcompiler&)>& run);
  // Points the engine at scripter (the engine's Pascal scripter when null),
  // halted and not compiled.
  void makeCurrent(Tvmcompiler& engine, script::Scripter* scripter);
  std::optional<QStringList> readLibrary(const QString& name);
  contacts::TvelmDocument& queriedCopies(const QString& FileName) const;

  std::function<int()> scriptModeQuery_;
  FileCache<ScriptPackage> packages_;
  FileCache<QStringList> textFiles_;
  QPointer<QWidget> designPanel_;
};

}  // namespace velmora::scripting
