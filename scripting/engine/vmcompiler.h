#pragma once

#include "core/startup/vmcompiler.h"
#include "platform/script/scripter.h"
#include "scripting/engine/program_cache.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The script engine module of the desktop program: its Pascal and Basic
// scripters, the current scripter, source, script name and parameter text
// of the next run, the library sets 0 (update scripts), 1 (events and
// routines) and 2 (the customize script), and the handling of compile
// errors ("CUSTOMIZING ERROR:" log line; with debugging the message dialog).
// The script manager decides what runs; this module only runs it.
//
// The run-time form designer is not part of this module yet.
namespace velmora::scripting {

class Tvmcompiler : public core::Tvmcompiler {
  Q_OBJECT

 public:
  explicit Tvmcompiler(QObject* owner = nullptr);
  ~Tvmcompiler() override;

  script::Scripter* PascalScript() const { return pascal_; }
  script::Scripter* BasicScripter() const { return basic_; }

  // The scripter, source and names of the next run, set by the script
  // manager. The source list is not owned.
  QPointer<script::Scripter> CurrentScripter;
  QStringList* CurrentSource = nullptr;
  QString ScriptName;
  // The settings of the run ("language=basic searchpath=... debug").
  QString ParameterText;
  QString SearchPath;
  bool DebugFlag = false;

  void ParseParameters();
  // False when there is no current source, the file is missing or unreadable.
  bool LoadSource(const QString& FileName);
  void AddLibraries(int LibrarySet);
  // False when the set is unknown or the source does not compile; run-time
  // errors of the script leave as script::ScriptError.
  bool Run(int LibrarySet);
  bool RunRoutine(const QString& RoutineName);
  bool Execute();
  void CompileError(const QString& Msg, int Row, int Col);
  // The dialog "velmScript Meldung"; its modal result (ui::mrIgnore or
  // ui::mrRetry).
  int ShowCompilerMessage();

  // Ends the program through the main window's normal closing path (after
  // the running script was halted), so that no edit or transaction is lost.
  void ExitApp();

  // Tests replace the dialog; the script editor plugs in its error mode
  // (source, message, row) once it exists.
  std::function<int()> compilerMessage;
  std::function<void(const QStringList& source, const QString& message, int row)> openEditorAtError;

  ProgramCache& programCache() { return cache_; }

 private:
  void prepare(int LibrarySet);
  void addDesktopSet(script::Scripter& scripter);
  // Compiles unless the cache has the program; false on a compile error.
  bool ensureCompiled(script::Scripter& scripter);

  script::Scripter* pascal_;
  script::Scripter* basic_;
  ProgramCache cache_;
};

// The module while it exists, else null.
Tvmcompiler* vmcompiler();

}  // namespace velmora::scripting
