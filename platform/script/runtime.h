#pragma once

#include "platform/script/ast.h"
#include "platform/script/binding.h"
#include "platform/script/script_error.h"
#include "platform/script/value.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

// The interpreter's inside: the compiled form of a program, its run state
// (globals, objects it made), and one run (the frames of the calls in
// progress, the halt flag).
//
// The compiled form is a tree of nodes whose names are resolved to slots:
// a variable is an index into the frame of its routine or into the globals.
// A program is immutable once compiled and may be shared by several runs at
// once (nested runs of one scripter, an event handler running while the main
// block waits in a modal dialog); each node's inline cache of member lookups
// is the only thing it changes, on the main thread.
namespace velmora::script {
class Scripter;
}

namespace velmora::script::detail {

enum class Flow { Normal, Break, Continue, Exit };

struct Frame;

class ExprNode {
 public:
  explicit ExprNode(ast::Pos p) : pos(p) {}
  virtual ~ExprNode() = default;
  virtual Value eval(Frame& f) const = 0;
  // The storage of the value when the node names a variable or an element
  // of one (how var parameters reach the caller's variable); nullptr else.
  virtual Value* place(Frame&) const { return nullptr; }
  virtual bool assignable() const { return false; }
  virtual void assign(Frame& f, Value v) const;
  ast::Pos pos;
};
using ExprNodePtr = std::unique_ptr<ExprNode>;

class StmtNode {
 public:
  explicit StmtNode(ast::Pos p) : pos(p) {}
  virtual ~StmtNode() = default;
  virtual Flow exec(Frame& f) const = 0;
  ast::Pos pos;
};
using StmtNodePtr = std::unique_ptr<StmtNode>;

struct RoutineCode {
  QString name;
  std::vector<bool> byRef;            // per parameter
  std::vector<ExprNodePtr> defaults;  // per parameter; nullptr: the argument is required
  int requiredCount = 0;
  int localCount = 0;            // parameters first, then locals and hidden slots
  std::vector<Value> localInit;  // the initial value of every slot after the parameters
  int resultSlot = -1;           // functions: the slot of Result
  StmtNodePtr body;
};

// A name the program takes from its scripter when its run state is made:
// a named object, a variable or a constant added to the scripter.
struct External {
  QString lowerName;
  int slot = 0;
};

struct ProgramCode {
  bool basic = false;
  std::vector<std::shared_ptr<const Library>> libraries;
  std::vector<std::unique_ptr<RoutineCode>> routines;
  QHash<QString, int> routineIndex;  // by lower-case name
  int globalCount = 0;
  std::vector<Value> globalInit;
  std::vector<External> externals;
  StmtNodePtr init;  // initial values that need code (run when the run state is made)
  StmtNodePtr main;

  const RoutineCode* routine(const QString& name) const;
};

// The run state of a program: its globals and the objects it made. Event
// handlers of script-built controls keep it alive.
class Instance {
 public:
  Instance(std::shared_ptr<const ProgramCode> program, Scripter* scripter);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  std::shared_ptr<const ProgramCode> program;
  std::vector<Value> globals;  // sized once: pointers into it stay valid
  QPointer<Scripter> scripter;
  bool initialized = false;  // the program's initial code has run
  std::vector<QPointer<QObject>> adopted;
};

// Slots for the frames of routine calls, allocated last in, first out.
// A frame never moves while it is in use.
class FrameStack {
 public:
  FrameStack() = default;
  FrameStack(const FrameStack&) = delete;
  FrameStack& operator=(const FrameStack&) = delete;

  Value* push(int count);
  void pop(int count);

 private:
  struct Chunk {
    std::unique_ptr<Value[]> cells;
    int size = 0;
  };
  struct Mark {
    int chunk;
    int top;
  };
  std::vector<Chunk> chunks_;
  std::vector<Mark> marks_;
  int chunk_ = -1;
  int top_ = 0;
};

// The frame of one routine call, pushed for the scope's lifetime.
class FrameScope {
 public:
  FrameScope(FrameStack& stack, int count) : stack_(stack), count_(count), frame_(stack.push(count)) {}
  ~FrameScope() { stack_.pop(count_); }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
  Value* values() const { return frame_; }

 private:
  FrameStack& stack_;
  int count_;
  Value* frame_ = nullptr;
};

// Unwinds a run that was halted; no script handler catches it.
struct HaltSignal {};

// One run: execute, a routine called from outside, an event handler.
struct Run {
  explicit Run(std::shared_ptr<Instance> instance);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Raises HaltSignal when the run was halted.
  void checkHalt() const {
    if (halted) throw HaltSignal{};
  }

  std::shared_ptr<Instance> instance;
  bool halted = false;
  int depth = 0;
  FrameStack stack;
  std::vector<const ScriptError*> handling;  // exceptions of the except blocks being run
};

struct Frame {
  Run* run = nullptr;
  Value* locals = nullptr;
  Value* globals = nullptr;
};

inline Value& resolve(Value& slot) { return slot.isRef() ? *slot.refTarget() : slot; }

// Calls a routine of the program with values (from native code).
Value callRoutine(Run& run, const RoutineCode& routine, std::vector<Value> args);
// Runs the program's main block.
void runMain(Run& run);

// A native error as the ScriptError a script sees, with the position when it
// has none yet.
ScriptError asScriptError(const std::exception& e, ast::Pos pos);

}  // namespace velmora::script::detail
