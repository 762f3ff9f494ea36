#include "platform/script/scripter.h"

#include "platform/script/compiler.h"
#include "platform/script/parser.h"
#include "platform/script/runtime.h"

#include <QtGlobal>

namespace velmora::script {

Scripter::Scripter(Language language, QObject* parent) : QObject(parent), language_(language) {}

Scripter::~Scripter() {
  // Runs still in progress (a script that freed its own scripter) go on
  // with their program; they no longer report here.
  runs_.clear();
}

void Scripter::setLanguage(Language language) {
  if (language == language_) return;
  language_ = language;
  markNotCompiled();
}

void Scripter::setSource(const QStringList& lines) {
  source_ = lines;
  markNotCompiled();
}

void Scripter::setSourceText(const QString& text) { setSource(text.split(u'\n')); }

void Scripter::addLibrary(std::shared_ptr<const Library> library) {
  if (!library || std::find(libraries_.begin(), libraries_.end(), library) != libraries_.end()) return;
  libraries_.push_back(std::move(library));
  markNotCompiled();
}

void Scripter::clearLibraries() {
  if (libraries_.empty()) return;
  libraries_.clear();
  markNotCompiled();
}

void Scripter::setName(const QString& name, const Value& value, bool writable) {
  const QString key = name.toLower();
  auto it = names_.find(key);
  if (it == names_.end() || it->writable != writable) {
    names_.insert(key, Name{value, writable});
    markNotCompiled();
    return;
  }
  it->value = value;
  if (!instance_) return;
  for (const detail::External& e : instance_->program->externals)
    if (e.lowerName == key) instance_->globals[std::size_t(e.slot)] = value;
}

void Scripter::addObject(const QString& name, QObject* object) { setName(name, Value(object), false); }

void Scripter::addVariable(const QString& name, const Value& value) { setName(name, value, true); }

void Scripter::addConstant(const QString& name, const Value& value) { setName(name, value, false); }

void Scripter::clearNames() {
  if (names_.isEmpty()) return;
  names_.clear();
  markNotCompiled();
}

QStringList Scripter::nameSignature() const {
  QStringList result;
  result.reserve(names_.size());
  for (auto it = names_.cbegin(); it != names_.cend(); ++it)
    result.append(it.key() + (it->writable ? QLatin1Char('=') : QLatin1Char(':')));
  result.sort();
  return result;
}

void Scripter::markNotCompiled() {
  program_.reset();
  instance_.reset();
}

bool Scripter::compile() {
  markNotCompiled();
  lastCompileError_.reset();
  try {
    const QString text = source_.join(u'\n');
    const std::unique_ptr<ast::Program> tree = language_ == Language::Basic ? parseBasic(text) : parsePascal(text);
    detail::CompileInput input;
    input.program = tree.get();
    input.libraries = libraries_;
    for (auto it = names_.cbegin(); it != names_.cend(); ++it) input.externals.insert(it.key(), it->writable);
    program_ = detail::compileProgram(input);
  } catch (const CompileFailure& failure) {
    lastCompileError_ = failure.error();
    if (onCompileError_)
      onCompileError_(failure.error());
    else
      qWarning("Skript übersetzt nicht: %s", failure.what());
    return false;
  }
  instance_ = makeInstance(program_);
  return true;
}

void Scripter::setCompiledProgram(std::shared_ptr<const CompiledProgram> program) {
  markNotCompiled();
  if (!program) return;
  program_ = std::move(program);
  instance_ = makeInstance(program_);
}

std::shared_ptr<detail::Instance> Scripter::makeInstance(std::shared_ptr<const CompiledProgram> program) {
  auto instance = std::make_shared<detail::Instance>(std::move(program), this);
  for (const detail::External& e : instance->program->externals) {
    const auto it = names_.constFind(e.lowerName);
    instance->globals[std::size_t(e.slot)] = it == names_.cend() ? Value::nil() : it->value;
  }
  return instance;
}

bool Scripter::ensureCompiled() { return isCompiled() || compile(); }

void Scripter::initialize(detail::Run& run) {
  if (run.instance->initialized) return;
  run.instance->initialized = true;
  if (!run.instance->program->init) return;
  detail::Frame frame{&run, run.instance->globals.data(), run.instance->globals.data()};
  run.instance->program->init->exec(frame);
}

bool Scripter::execute() {
  if (!ensureCompiled()) return false;
  const std::shared_ptr<detail::Instance> instance = instance_;
  detail::Run run(instance);
  try {
    initialize(run);
    detail::runMain(run);
  } catch (const detail::HaltSignal&) {
  } catch (const ScriptError&) {
    throw;
  } catch (const std::exception& e) {
    throw detail::asScriptError(e, {});
  }
  return true;
}

std::optional<Value> Scripter::callRoutine(const QString& name, std::vector<Value> args) {
  if (!ensureCompiled()) return std::nullopt;
  const std::shared_ptr<detail::Instance> instance = instance_;
  const detail::RoutineCode* routine = instance->program->routine(name);
  if (!routine) throw ScriptError(QStringLiteral("Die Routine '%1' gibt es im Skript nicht").arg(name));
  args.resize(std::min(args.size(), routine->byRef.size()));
  detail::Run run(instance);
  try {
    initialize(run);
    return detail::callRoutine(run, *routine, std::move(args));
  } catch (const detail::HaltSignal&) {
    return Value();
  } catch (const ScriptError&) {
    throw;
  } catch (const std::exception& e) {
    throw detail::asScriptError(e, {});
  }
}

bool Scripter::hasRoutine(const QString& name) { return ensureCompiled() && program_->routine(name) != nullptr; }

void Scripter::halt() {
  for (detail::Run* run : runs_) run->halted = true;
}

void Scripter::runStarted(detail::Run* run) { runs_.push_back(run); }

void Scripter::runEnded(detail::Run* run) { runs_.erase(std::remove(runs_.begin(), runs_.end(), run), runs_.end()); }

void Scripter::writeOutput(const QString& text) const {
  if (onOutput_) onOutput_(text);
}

void Scripter::reportRuntimeError(const ScriptError& error) const {
  if (onRuntimeError_)
    onRuntimeError_(error);
  else
    qWarning("Skriptfehler (Zeile %d, Spalte %d): %s", error.row(), error.col(), error.what());
}

}  // namespace velmora::script
