#include "platform/script/runtime.h"

#include "platform/script/callback.h"
#include "platform/script/nodes.h"
#include "platform/script/scripter.h"

#include <QWidget>
#include <QtGlobal>

namespace velmora::script::detail {

namespace {

constexpr int kChunkSlots = 4096;

}  // namespace

void ExprNode::assign(Frame&, Value) const {
  failAtNode(pos, QStringLiteral("Diesem Ausdruck kann nichts zugewiesen werden"));
}

const RoutineCode* ProgramCode::routine(const QString& name) const {
  const auto it = routineIndex.constFind(name.toLower());
  return it == routineIndex.cend() ? nullptr : routines[std::size_t(*it)].get();
}

Instance::Instance(std::shared_ptr<const ProgramCode> code, Scripter* owner)
    : program(std::move(code)), globals(program->globalInit), scripter(owner) {}

Instance::~Instance() {
  // Objects the script made and nobody took over. A window the user still
  // sees is left to close itself.
  for (const QPointer<QObject>& object : adopted) {
    if (!object || object->parent()) continue;
    if (auto* widget = qobject_cast<QWidget*>(object.data()); widget && widget->isVisible()) {
      widget->setAttribute(Qt::WA_DeleteOnClose);
      continue;
    }
    delete object.data();
  }
}

Value* FrameStack::push(int count) {
  marks_.push_back({chunk_, top_});
  if (chunk_ < 0 || top_ + count > chunks_[std::size_t(chunk_)].size) {
    ++chunk_;
    top_ = 0;
    if (std::size_t(chunk_) == chunks_.size() || chunks_[std::size_t(chunk_)].size < count) {
      const int size = std::max(kChunkSlots, count);
      Chunk c{std::make_unique<Value[]>(std::size_t(size)), size};
      if (std::size_t(chunk_) == chunks_.size())
        chunks_.push_back(std::move(c));
      else
        chunks_[std::size_t(chunk_)] = std::move(c);
    }
  }
  Value* frame = chunks_[std::size_t(chunk_)].cells.get() + top_;
  top_ += count;
  return frame;
}

void FrameStack::pop(int count) {
  Value* frame = chunks_[std::size_t(chunk_)].cells.get() + top_ - count;
  for (int i = 0; i < count; ++i) frame[i] = Value();
  const Mark m = marks_.back();
  marks_.pop_back();
  chunk_ = m.chunk;
  top_ = m.top;
}

Run::Run(std::shared_ptr<Instance> inst) : instance(std::move(inst)) {
  if (Scripter* s = instance->scripter) s->runStarted(this);
}

Run::~Run() {
  if (Scripter* s = instance->scripter) s->runEnded(this);
}

ScriptError asScriptError(const std::exception& e, ast::Pos pos) {
  if (const auto* se = dynamic_cast<const ScriptError*>(&e)) {
    ScriptError copy = *se;
    if (!copy.hasPosition()) copy.setPosition(pos.row, pos.col);
    return copy;
  }
  ScriptError error(QString::fromUtf8(e.what()));
  error.setPosition(pos.row, pos.col);
  return error;
}

Value callRoutine(Run& run, const RoutineCode& routine, std::vector<Value> args) {
  const std::size_t params = routine.byRef.size();
  const FrameScope scope(run.stack, routine.localCount);
  Value* locals = scope.values();
  Frame frame{&run, locals, run.instance->globals.data()};
  for (std::size_t i = 0; i < params; ++i) {
    if (i < args.size())
      locals[i] = std::move(args[i]);
    else if (routine.defaults[i])
      locals[i] = routine.defaults[i]->eval(frame);
  }
  for (std::size_t i = params; i < std::size_t(routine.localCount); ++i) locals[i] = routine.localInit[i - params];
  routine.body->exec(frame);
  return routine.resultSlot >= 0 ? resolve(locals[routine.resultSlot]) : Value();
}

void runMain(Run& run) {
  Frame frame{&run, run.instance->globals.data(), run.instance->globals.data()};
  if (run.instance->program->main) run.instance->program->main->exec(frame);
}

}  // namespace velmora::script::detail

namespace velmora::script {

Scripter* CallContext::scripter() const { return run_.instance->scripter; }

void CallContext::output(const QString& text) const {
  if (Scripter* s = run_.instance->scripter) s->writeOutput(text);
}

ScriptCallback CallContext::callback(const QString& routineName) const {
  if (!run_.instance->program->routine(routineName))
    throw ScriptError(QStringLiteral("Die Routine '%1' gibt es im Skript nicht").arg(routineName));
  return ScriptCallback(run_.instance, routineName);
}

QString CallContext::handledExceptionMessage() const {
  return run_.handling.empty() ? QString() : run_.handling.back()->message();
}

QString CallContext::handledExceptionClass() const {
  return run_.handling.empty() ? QString() : run_.handling.back()->className();
}

void CallContext::adopt(QObject* object) const {
  if (object && !object->parent()) run_.instance->adopted.emplace_back(object);
}

void CallContext::halt() const {
  run_.halted = true;
  throw detail::HaltSignal{};
}

namespace {

std::vector<QObject*>& dispatching() {
  static std::vector<QObject*> senders;
  return senders;
}

}  // namespace

DispatchScope::DispatchScope(QObject* sender) : sender_(sender) { dispatching().push_back(sender); }

DispatchScope::~DispatchScope() {
  auto& senders = dispatching();
  for (auto it = senders.rbegin(); it != senders.rend(); ++it) {
    if (*it == sender_) {
      senders.erase(std::next(it).base());
      break;
    }
  }
}

bool inDispatch(const QObject* object) {
  for (const QObject* sender : dispatching()) {
    for (const QObject* o = sender; o; o = o->parent())
      if (o == object) return true;
  }
  return false;
}

ScriptCallback::ScriptCallback(std::shared_ptr<detail::Instance> instance, QString routine)
    : instance_(std::move(instance)), routine_(std::move(routine)) {}

Value ScriptCallback::operator()(std::vector<Value> args) const {
  if (!instance_) return Value();
  const detail::RoutineCode* routine = instance_->program->routine(routine_);
  if (!routine) return Value();
  args.resize(std::min(args.size(), routine->byRef.size()));
  try {
    detail::Run run(instance_);
    return detail::callRoutine(run, *routine, std::move(args));
  } catch (const detail::HaltSignal&) {
  } catch (const std::exception& e) {
    const ScriptError error = detail::asScriptError(e, {});
    if (Scripter* s = instance_->scripter)
      s->reportRuntimeError(error);
    else
      qWarning("Skriptfehler in %s: %s", qUtf8Printable(routine_), error.what());
  }
  return Value();
}

}  // namespace velmora::script
