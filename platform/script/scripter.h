#pragma once

#include "platform/script/binding.h"
#include "platform/script/script_error.h"
#include "platform/script/value.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One scripter: a source in Pascal or Basic, the libraries it may use, the
// named objects, variables and constants it sees, and its compiled program
// with the program's run state (globals, objects the script made).
//
// Compiling turns the source into a program; execute() runs its main block,
// callRoutine() one routine (without running the main block first). Both
// compile first when the scripter is not compiled: after construction, and
// after anything that changes what names mean (source, language, libraries,
// a new name). Compile errors go to the compile-error handler with message,
// row and column (from 1) and never raise: execute() then returns false.
// Run-time errors the script does not catch leave execute() and
// callRoutine() as ScriptError with the position of the code that raised
// them. Event handlers of script-built controls run later, outside any
// call; their errors go to the run-time error handler.
//
// Runs may nest: a native routine called by the script may run this
// scripter again, compile another source into it, or halt it. Each run keeps
// the program and run state it started with. halt() ends every run of the
// scripter that is in progress (at the next loop step or call); the runs
// return normally. All of this happens on the main thread.
namespace velmora::script {

namespace detail {
struct ProgramCode;
class Instance;
struct Run;
}  // namespace detail

class Scripter : public QObject {
  Q_OBJECT

 public:
  enum class Language { Pascal, Basic };
  using CompiledProgram = detail::ProgramCode;
  using CompileErrorHandler = std::function<void(const CompileError&)>;
  using RuntimeErrorHandler = std::function<void(const ScriptError&)>;
  using OutputHandler = std::function<void(const QString& text)>;

  explicit Scripter(Language language = Language::Pascal, QObject* parent = nullptr);
  ~Scripter() override;

  Language language() const { return language_; }
  void setLanguage(Language language);

  void setSource(const QStringList& lines);
  void setSourceText(const QString& text);
  const QStringList& source() const { return source_; }

  void addLibrary(std::shared_ptr<const Library> library);
  void clearLibraries();
  const std::vector<std::shared_ptr<const Library>>& libraries() const { return libraries_; }

  // Names the script sees. Objects and constants are read-only for the
  // script; variables it may assign. Giving a known name a new value reaches
  // the compiled program at once; a new name makes the scripter compile again.
  void addObject(const QString& name, QObject* object);
  void addVariable(const QString& name, const Value& value);
  void addConstant(const QString& name, const Value& value);
  void clearNames();
  // The names the script sees, lower-cased and sorted, each with "=" for a
  // variable and ":" for an object or constant: what compiling depends on
  // besides source, language and libraries.
  QStringList nameSignature() const;

  void setCompileErrorHandler(CompileErrorHandler handler) { onCompileError_ = std::move(handler); }
  void setRuntimeErrorHandler(RuntimeErrorHandler handler) { onRuntimeError_ = std::move(handler); }
  void setOutputHandler(OutputHandler handler) { onOutput_ = std::move(handler); }

  bool compile();
  bool isCompiled() const { return program_ != nullptr; }
  // Drops the compiled program; the next run compiles the source again.
  void markNotCompiled();
  const std::optional<CompileError>& lastCompileError() const { return lastCompileError_; }

  // The compiled program, to be given to another scripter (or this one
  // later) with setCompiledProgram: a cache of compiled packages. The program
  // keeps the libraries it was compiled with and takes the scripter's names
  // afresh.
  std::shared_ptr<const CompiledProgram> compiledProgram() const { return program_; }
  void setCompiledProgram(std::shared_ptr<const CompiledProgram> program);

  // Runs the main block; false when the source does not compile.
  bool execute();
  // Calls a routine with the arguments; nullopt when the source does not
  // compile. A missing routine raises ScriptError.
  std::optional<Value> callRoutine(const QString& name, std::vector<Value> args = {});
  bool hasRoutine(const QString& name);

  void halt();
  bool isRunning() const { return !runs_.empty(); }

  // For the engine: runs announce themselves (halt reaches them), scripts
  // write output and report errors of event handlers.
  void runStarted(detail::Run* run);
  void runEnded(detail::Run* run);
  void writeOutput(const QString& text) const;
  void reportRuntimeError(const ScriptError& error) const;

 private:
  struct Name {
    Value value;
    bool writable = false;
  };

  void setName(const QString& name, const Value& value, bool writable);
  bool ensureCompiled();
  std::shared_ptr<detail::Instance> makeInstance(std::shared_ptr<const CompiledProgram> program);
  // Runs the program's initial code once per run state.
  void initialize(detail::Run& run);

  Language language_;
  QStringList source_;
  std::vector<std::shared_ptr<const Library>> libraries_;
  QHash<QString, Name> names_;  // by lower-case name
  CompileErrorHandler onCompileError_;
  RuntimeErrorHandler onRuntimeError_;
  OutputHandler onOutput_;
  std::shared_ptr<const CompiledProgram> program_;
  std::shared_ptr<detail::Instance> instance_;
  std::optional<CompileError> lastCompileError_;
  std::vector<detail::Run*> runs_;
};

}  // namespace velmora::script
