#pragma once

#include "platform/script/runtime.h"
#include "platform/script/value_ops.h"

#include <QString>

#include <memory>
#include <vector>

// The node types of compiled programs. Expression nodes compute values;
// statement nodes run and report how control leaves them.
namespace velmora::script::detail {

[[noreturn]] void failAtNode(ast::Pos pos, const QString& message);

// ---- values and variables ----

class ConstNode final : public ExprNode {
 public:
  ConstNode(ast::Pos p, Value v) : ExprNode(p), value_(std::move(v)) {}
  Value eval(Frame&) const override { return value_; }

 private:
  Value value_;
};

class VarNode final : public ExprNode {
 public:
  VarNode(ast::Pos p, bool global, int slot, bool readOnly, QString name)
      : ExprNode(p), global_(global), slot_(slot), readOnly_(readOnly), name_(std::move(name)) {}
  Value& storage(Frame& f) const { return resolve((global_ ? f.globals : f.locals)[slot_]); }
  Value eval(Frame& f) const override { return storage(f); }
  Value* place(Frame& f) const override { return &storage(f); }
  bool assignable() const override { return !readOnly_; }
  void assign(Frame& f, Value v) const override { storage(f) = std::move(v); }
  bool isGlobal() const { return global_; }
  int slot() const { return slot_; }

 private:
  bool global_;
  int slot_;
  bool readOnly_;
  QString name_;
};

// Storage an assignment writes through right away (no script code runs in
// between): a variable, or an array element of one. nullptr otherwise.
Value* writePlace(Frame& f, const ExprNode& node);

class PropertyNode final : public ExprNode {
 public:
  PropertyNode(ast::Pos p, const Property* property) : ExprNode(p), property_(property) {}
  Value eval(Frame& f) const override;
  bool assignable() const override { return bool(property_->set); }
  void assign(Frame& f, Value v) const override;

 private:
  const Property* property_ = nullptr;
};

// ---- calls ----

using ArgNodes = std::vector<ExprNodePtr>;

class RoutineCallNode final : public ExprNode {
 public:
  RoutineCallNode(ast::Pos p, const RoutineCode* routine, ArgNodes args)
      : ExprNode(p), routine_(routine), args_(std::move(args)) {}
  Value eval(Frame& f) const override;

 private:
  const RoutineCode* routine_ = nullptr;
  ArgNodes args_;
};

class NativeCallNode final : public ExprNode {
 public:
  NativeCallNode(ast::Pos p, const Method* method, ArgNodes args, const ClassDef* cls = nullptr)
      : ExprNode(p), method_(method), args_(std::move(args)), class_(cls) {}
  Value eval(Frame& f) const override;

 private:
  const Method* method_ = nullptr;
  ArgNodes args_;
  const ClassDef* class_ = nullptr;  // constructors: the class named in the call
};

// A member of an object without arguments: a property, or a method called
// without parentheses.
class MemberNode final : public ExprNode {
 public:
  MemberNode(ast::Pos p, ExprNodePtr object, QString name)
      : ExprNode(p), object_(std::move(object)), name_(std::move(name)), lower_(name_.toLower()) {}
  Value eval(Frame& f) const override;
  bool assignable() const override { return true; }
  void assign(Frame& f, Value v) const override;

 private:
  ExprNodePtr object_;
  QString name_, lower_;
  mutable const QMetaObject* cacheMeta_ = nullptr;
  mutable Member cacheMember_;
  friend class MemberAccess;
};

// obj.M(args): a method call, or in Basic an indexed property (obj.Item(i)).
class MemberCallNode final : public ExprNode {
 public:
  MemberCallNode(ast::Pos p, ExprNodePtr object, QString name, ArgNodes args)
      : ExprNode(p),
        object_(std::move(object)),
        name_(std::move(name)),
        lower_(name_.toLower()),
        args_(std::move(args)) {}
  Value eval(Frame& f) const override;
  bool assignable() const override { return true; }
  void assign(Frame& f, Value v) const override;

 private:
  ExprNodePtr object_;
  QString name_, lower_;
  ArgNodes args_;
  mutable const QMetaObject* cacheMeta_ = nullptr;
  mutable Member cacheMember_;
};

// a[i, j], s[i] (the i-th character, from 1), obj[i] (the default property),
// obj.Prop[i] (an indexed property, when `member` is set).
class IndexNode final : public ExprNode {
 public:
  IndexNode(ast::Pos p, ExprNodePtr base, QString member, ArgNodes indexes, bool basic)
      : ExprNode(p),
        base_(std::move(base)),
        member_(std::move(member)),
        lower_(member_.toLower()),
        indexes_(std::move(indexes)),
        basic_(basic) {}
  Value eval(Frame& f) const override;
  bool assignable() const override { return true; }
  void assign(Frame& f, Value v) const override;
  Value* elementPlace(Frame& f) const;

 private:
  std::vector<Value> evalIndexes(Frame& f) const;
  ExprNodePtr base_;
  QString member_, lower_;
  ArgNodes indexes_;
  bool basic_;
};

// ---- operators ----

class UnaryNode final : public ExprNode {
 public:
  UnaryNode(ast::Pos p, ast::UnaryOp op, ExprNodePtr operand) : ExprNode(p), op_(op), operand_(std::move(operand)) {}
  Value eval(Frame& f) const override;

 private:
  ast::UnaryOp op_;
  ExprNodePtr operand_;
};

ExprNodePtr makeBinary(ast::Pos p, ops::BinaryOp op, ExprNodePtr left, ExprNodePtr right);

class InNode final : public ExprNode {
 public:
  struct Item {
    ExprNodePtr low, high;  // high null: a single value
  };
  // Items from a set literal; without items `collection` is an array value.
  InNode(ast::Pos p, ExprNodePtr value, std::vector<Item> items, ExprNodePtr collection)
      : ExprNode(p), value_(std::move(value)), items_(std::move(items)), collection_(std::move(collection)) {}
  Value eval(Frame& f) const override;

 private:
  ExprNodePtr value_;
  std::vector<Item> items_;
  ExprNodePtr collection_;
};

class SameNode final : public ExprNode {
 public:
  SameNode(ast::Pos p, ExprNodePtr l, ExprNodePtr r) : ExprNode(p), left_(std::move(l)), right_(std::move(r)) {}
  Value eval(Frame& f) const override;

 private:
  ExprNodePtr left_, right_;
};

class ClassTestNode final : public ExprNode {
 public:
  // is: a Boolean; as (cast): the object itself, raising when it is another class.
  ClassTestNode(ast::Pos p, ExprNodePtr object, const ClassDef* cls, bool cast)
      : ExprNode(p), object_(std::move(object)), class_(cls), cast_(cast) {}
  Value eval(Frame& f) const override;

 private:
  ExprNodePtr object_;
  const ClassDef* class_ = nullptr;
  bool cast_;
};

class ArrayLiteralNode final : public ExprNode {
 public:
  ArrayLiteralNode(ast::Pos p, std::vector<InNode::Item> items) : ExprNode(p), items_(std::move(items)) {}
  Value eval(Frame& f) const override;

 private:
  std::vector<InNode::Item> items_;
};

enum class CastKind { Integer, Float, String, Boolean, Char, Date, Variant };

class CastNode final : public ExprNode {
 public:
  CastNode(ast::Pos p, CastKind kind, ExprNodePtr operand) : ExprNode(p), kind_(kind), operand_(std::move(operand)) {}
  Value eval(Frame& f) const override;

 private:
  CastKind kind_;
  ExprNodePtr operand_;
};

// A name inside "with" blocks: a member of the innermost object that has
// one, else what the name means outside (fallback, may be null).
class WithNameNode final : public ExprNode {
 public:
  WithNameNode(ast::Pos p, std::vector<std::pair<bool, int>> withSlots, QString name, ArgNodes args, bool call,
               ExprNodePtr fallback)
      : ExprNode(p),
        slots_(std::move(withSlots)),
        name_(std::move(name)),
        lower_(name_.toLower()),
        args_(std::move(args)),
        call_(call),
        fallback_(std::move(fallback)) {}
  Value eval(Frame& f) const override;
  bool assignable() const override { return true; }
  void assign(Frame& f, Value v) const override;

 private:
  // The innermost with-object that has the member; nullptr when none.
  QObject* target(Frame& f, Member* member) const;
  std::vector<std::pair<bool, int>> slots_;  // (global, slot), innermost first
  QString name_, lower_;
  ArgNodes args_;
  bool call_;
  ExprNodePtr fallback_;
};

// ---- statements ----

class BlockNode final : public StmtNode {
 public:
  explicit BlockNode(ast::Pos p) : StmtNode(p) {}
  Flow exec(Frame& f) const override;
  std::vector<StmtNodePtr> stmts;
};

class AssignNode final : public StmtNode {
 public:
  AssignNode(ast::Pos p, ExprNodePtr target, ExprNodePtr value)
      : StmtNode(p), target_(std::move(target)), value_(std::move(value)) {}
  Flow exec(Frame& f) const override {
    target_->assign(f, value_->eval(f));
    return Flow::Normal;
  }

 private:
  ExprNodePtr target_, value_;
};

// An assignment to a variable: the common case, without the detour.
class AssignVarNode final : public StmtNode {
 public:
  AssignVarNode(ast::Pos p, std::unique_ptr<VarNode> var, ExprNodePtr value)
      : StmtNode(p), var_(std::move(var)), value_(std::move(value)) {}
  Flow exec(Frame& f) const override {
    var_->storage(f) = value_->eval(f);
    return Flow::Normal;
  }

 private:
  std::unique_ptr<VarNode> var_;
  ExprNodePtr value_;
};

class ExprStmtNode final : public StmtNode {
 public:
  ExprStmtNode(ast::Pos p, ExprNodePtr expr) : StmtNode(p), expr_(std::move(expr)) {}
  Flow exec(Frame& f) const override {
    expr_->eval(f);
    return Flow::Normal;
  }

 private:
  ExprNodePtr expr_;
};

class IfNode final : public StmtNode {
 public:
  IfNode(ast::Pos p, ExprNodePtr cond, StmtNodePtr then, StmtNodePtr otherwise)
      : StmtNode(p), cond_(std::move(cond)), then_(std::move(then)), else_(std::move(otherwise)) {}
  Flow exec(Frame& f) const override;

 private:
  ExprNodePtr cond_;
  StmtNodePtr then_, else_;
};

struct CaseLabelNode {
  ExprNodePtr value, high;
  bool isRelation = false;
  ops::BinaryOp relation = ops::BinaryOp::Equal;
};

class CaseNode final : public StmtNode {
 public:
  struct Branch {
    std::vector<CaseLabelNode> labels;
    StmtNodePtr body;
  };
  CaseNode(ast::Pos p, ExprNodePtr selector, std::vector<Branch> branches, StmtNodePtr otherwise)
      : StmtNode(p), selector_(std::move(selector)), branches_(std::move(branches)), else_(std::move(otherwise)) {}
  Flow exec(Frame& f) const override;

 private:
  ExprNodePtr selector_;
  std::vector<Branch> branches_;
  StmtNodePtr else_;
};

class ForNode final : public StmtNode {
 public:
  ForNode(ast::Pos p, std::unique_ptr<VarNode> var, ExprNodePtr from, ExprNodePtr to, ExprNodePtr step, bool down,
          StmtNodePtr body)
      : StmtNode(p),
        var_(std::move(var)),
        from_(std::move(from)),
        to_(std::move(to)),
        step_(std::move(step)),
        down_(down),
        body_(std::move(body)) {}
  Flow exec(Frame& f) const override;

 private:
  Flow execFloat(Frame& f, Value& counter, double from, double to, double step) const;
  std::unique_ptr<VarNode> var_;
  ExprNodePtr from_, to_, step_;
  bool down_;
  StmtNodePtr body_;
};

class ForEachNode final : public StmtNode {
 public:
  ForEachNode(ast::Pos p, ExprNodePtr var, ExprNodePtr collection, StmtNodePtr body)
      : StmtNode(p), var_(std::move(var)), collection_(std::move(collection)), body_(std::move(body)) {}
  Flow exec(Frame& f) const override;

 private:
  ExprNodePtr var_, collection_;
  StmtNodePtr body_;
};

class LoopNode final : public StmtNode {
 public:
  LoopNode(ast::Pos p, ExprNodePtr cond, bool testFirst, bool until, StmtNodePtr body)
      : StmtNode(p), cond_(std::move(cond)), testFirst_(testFirst), until_(until), body_(std::move(body)) {}
  Flow exec(Frame& f) const override;

 private:
  bool keepGoing(Frame& f) const;
  ExprNodePtr cond_;
  bool testFirst_, until_;
  StmtNodePtr body_;
};

class WithNode final : public StmtNode {
 public:
  WithNode(ast::Pos p, std::vector<std::pair<std::unique_ptr<VarNode>, ExprNodePtr>> objects, StmtNodePtr body)
      : StmtNode(p), objects_(std::move(objects)), body_(std::move(body)) {}
  Flow exec(Frame& f) const override;

 private:
  std::vector<std::pair<std::unique_ptr<VarNode>, ExprNodePtr>> objects_;  // hidden slot, object expression
  StmtNodePtr body_;
};

class TryExceptNode final : public StmtNode {
 public:
  struct Handler {
    const ClassDef* cls = nullptr;  // nullptr: every exception
    std::unique_ptr<VarNode> variable;
    StmtNodePtr body;
  };
  TryExceptNode(ast::Pos p, StmtNodePtr body, std::vector<Handler> handlers, StmtNodePtr otherwise)
      : StmtNode(p), body_(std::move(body)), handlers_(std::move(handlers)), else_(std::move(otherwise)) {}
  Flow exec(Frame& f) const override;

 private:
  Flow handle(Frame& f, const ScriptError& error) const;
  StmtNodePtr body_;
  std::vector<Handler> handlers_;
  StmtNodePtr else_;  // a plain except block, or the else part after handlers
};

class TryFinallyNode final : public StmtNode {
 public:
  TryFinallyNode(ast::Pos p, StmtNodePtr body, StmtNodePtr fin)
      : StmtNode(p), body_(std::move(body)), finally_(std::move(fin)) {}
  Flow exec(Frame& f) const override;

 private:
  StmtNodePtr body_, finally_;
};

class RaiseNode final : public StmtNode {
 public:
  RaiseNode(ast::Pos p, ExprNodePtr exception) : StmtNode(p), exception_(std::move(exception)) {}
  Flow exec(Frame& f) const override;

 private:
  ExprNodePtr exception_;
};

class ExitNode final : public StmtNode {
 public:
  ExitNode(ast::Pos p, ExprNodePtr value, std::unique_ptr<VarNode> result)
      : StmtNode(p), value_(std::move(value)), result_(std::move(result)) {}
  Flow exec(Frame& f) const override;

 private:
  ExprNodePtr value_;
  std::unique_ptr<VarNode> result_;
};

class JumpNode final : public StmtNode {
 public:
  JumpNode(ast::Pos p, Flow flow) : StmtNode(p), flow_(flow) {}
  Flow exec(Frame&) const override { return flow_; }

 private:
  Flow flow_;
};

// Basic Dim/ReDim of arrays and "As New": creates the values where the
// statement stands.
class DimNode final : public StmtNode {
 public:
  struct Entry {
    std::unique_ptr<VarNode> var;
    ArgNodes upperBounds;  // empty: no array
    Value element;         // initial value of each element
    ExprNodePtr init;      // "= value" or the New object; may be null
  };
  DimNode(ast::Pos p, std::vector<Entry> entries, bool preserve)
      : StmtNode(p), entries_(std::move(entries)), preserve_(preserve) {}
  Flow exec(Frame& f) const override;

 private:
  std::vector<Entry> entries_;
  bool preserve_;
};

// An array of the dimensions (inclusive bounds), each element `element`.
Value makeArray(const std::vector<std::pair<std::int64_t, std::int64_t>>& bounds, const Value& element,
                std::size_t dimension = 0);

}  // namespace velmora::script::detail
