#pragma once

#include "platform/script/value.h"
#include "platform/script/value_ops.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

// The syntax tree both front ends produce. The Pascal and the Basic parser
// map their statements onto these nodes (a Basic "Do ... Loop Until" and a
// Pascal "repeat ... until" are the same Loop), so one compiler serves both.
// Names are kept as written; the compiler compares them case-insensitively.
namespace velmora::script::ast {

struct Pos {
  int row = 0;
  int col = 0;
};

// ---- expressions ----

enum class ExprKind {
  Literal,
  Name,
  Member,
  Call,
  Index,
  Unary,
  Binary,
  ArrayLiteral,
  Range,
  AddressOf,
  New,
  IsClass,
  AsClass
};

struct Expr {
  Expr(ExprKind k, Pos p) : kind(k), pos(p) {}
  virtual ~Expr() = default;
  ExprKind kind;
  Pos pos;
  int depth = 1;  // of the tree below; the parsers bound it
};
using ExprPtr = std::unique_ptr<Expr>;

inline int depthBelow(const std::unique_ptr<Expr>& e) { return e ? e->depth + 1 : 1; }

struct Literal : Expr {
  Literal(Pos p, Value v) : Expr(ExprKind::Literal, p), value(std::move(v)) {}
  Value value;
};

struct Name : Expr {
  Name(Pos p, QString n) : Expr(ExprKind::Name, p), name(std::move(n)) {}
  QString name;
};

struct Member : Expr {
  Member(Pos p, ExprPtr o, QString n) : Expr(ExprKind::Member, p), object(std::move(o)), name(std::move(n)) {
    depth = depthBelow(object);
  }
  ExprPtr object;
  QString name;
};

// f(a, b), obj.M(a), and in Basic also a(i) for an array element: the
// compiler decides by what the callee turns out to be.
struct Call : Expr {
  Call(Pos p, ExprPtr c) : Expr(ExprKind::Call, p), callee(std::move(c)) { depth = depthBelow(callee); }
  ExprPtr callee;
  std::vector<ExprPtr> args;
};

// a[i], a[i, j], s[i], obj[i] (the default indexed property), obj.Prop[i].
struct Index : Expr {
  Index(Pos p, ExprPtr o) : Expr(ExprKind::Index, p), object(std::move(o)) { depth = depthBelow(object); }
  ExprPtr object;
  std::vector<ExprPtr> indexes;
};

enum class UnaryOp { Negate, Plus, Not };

struct Unary : Expr {
  Unary(Pos p, UnaryOp o, ExprPtr e) : Expr(ExprKind::Unary, p), op(o), operand(std::move(e)) {
    depth = depthBelow(operand);
  }
  UnaryOp op;
  ExprPtr operand;
};

// The value operators of value_ops plus membership ("in") and object
// identity (Basic "Is").
enum class BinaryKind { Value, In, Same };

struct Binary : Expr {
  Binary(Pos p, ops::BinaryOp o, ExprPtr l, ExprPtr r)
      : Expr(ExprKind::Binary, p), op(o), left(std::move(l)), right(std::move(r)) {
    depth = std::max(depthBelow(left), depthBelow(right));
  }
  Binary(Pos p, BinaryKind k, ExprPtr l, ExprPtr r)
      : Expr(ExprKind::Binary, p), binaryKind(k), left(std::move(l)), right(std::move(r)) {
    depth = std::max(depthBelow(left), depthBelow(right));
  }
  BinaryKind binaryKind = BinaryKind::Value;
  ops::BinaryOp op = ops::BinaryOp::Equal;
  ExprPtr left, right;
};

// [a, b, c] and [1..5]: an array (items may be Ranges).
struct ArrayLiteral : Expr {
  explicit ArrayLiteral(Pos p) : Expr(ExprKind::ArrayLiteral, p) {}
  std::vector<ExprPtr> items;
};

struct Range : Expr {
  Range(Pos p, ExprPtr l, ExprPtr h) : Expr(ExprKind::Range, p), low(std::move(l)), high(std::move(h)) {
    depth = std::max(depthBelow(low), depthBelow(high));
  }
  ExprPtr low, high;
};

// @Routine: the routine's name, for event properties.
struct AddressOf : Expr {
  AddressOf(Pos p, QString n) : Expr(ExprKind::AddressOf, p), name(std::move(n)) {}
  QString name;
};

// Basic "New TStringList": the class's constructor Create.
struct New : Expr {
  New(Pos p, QString c) : Expr(ExprKind::New, p), className(std::move(c)) {}
  QString className;
  std::vector<ExprPtr> args;
};

// obj is TButton / obj as TButton.
struct IsClass : Expr {
  IsClass(Pos p, ExprPtr o, QString c) : Expr(ExprKind::IsClass, p), object(std::move(o)), className(std::move(c)) {
    depth = depthBelow(object);
  }
  ExprPtr object;
  QString className;
};

struct AsClass : Expr {
  AsClass(Pos p, ExprPtr o, QString c) : Expr(ExprKind::AsClass, p), object(std::move(o)), className(std::move(c)) {
    depth = depthBelow(object);
  }
  ExprPtr object;
  QString className;
};

// ---- statements ----

enum class StmtKind { Block, Assign, Call, If, Case, For, ForEach, Loop, With, Try, Raise, Exit, Break, Continue, Dim };

struct Stmt {
  Stmt(StmtKind k, Pos p) : kind(k), pos(p) {}
  virtual ~Stmt() = default;
  StmtKind kind;
  Pos pos;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct Block : Stmt {
  explicit Block(Pos p) : Stmt(StmtKind::Block, p) {}
  std::vector<StmtPtr> stmts;
};

struct Assign : Stmt {
  Assign(Pos p, ExprPtr t, ExprPtr v) : Stmt(StmtKind::Assign, p), target(std::move(t)), value(std::move(v)) {}
  ExprPtr target, value;
};

// A call used as a statement (its result is dropped); a bare name or member
// is a call without parentheses.
struct CallStmt : Stmt {
  CallStmt(Pos p, ExprPtr e) : Stmt(StmtKind::Call, p), expr(std::move(e)) {}
  ExprPtr expr;
};

struct If : Stmt {
  explicit If(Pos p) : Stmt(StmtKind::If, p) {}
  ExprPtr condition;
  StmtPtr then, otherwise;
};

// One label of a case branch: a value, a range (value..high), or, in Basic,
// a comparison with the selector ("Case Is > 5").
struct CaseLabel {
  ExprPtr value;
  ExprPtr high;
  bool isRelation = false;
  ops::BinaryOp relation = ops::BinaryOp::Equal;
};

struct CaseBranch {
  std::vector<CaseLabel> labels;
  StmtPtr body;
};

struct Case : Stmt {
  explicit Case(Pos p) : Stmt(StmtKind::Case, p) {}
  ExprPtr selector;
  std::vector<CaseBranch> branches;
  StmtPtr otherwise;
};

struct For : Stmt {
  explicit For(Pos p) : Stmt(StmtKind::For, p) {}
  ExprPtr variable;
  ExprPtr from, to, step;
  bool down = false;
  StmtPtr body;
};

struct ForEach : Stmt {
  explicit ForEach(Pos p) : Stmt(StmtKind::ForEach, p) {}
  ExprPtr variable;
  ExprPtr collection;
  StmtPtr body;
};

// while/repeat/Do/While-Wend. Without a condition the loop runs until Break
// or Exit. With `until` the loop ends when the condition is true, else when
// it is false.
struct Loop : Stmt {
  explicit Loop(Pos p) : Stmt(StmtKind::Loop, p) {}
  ExprPtr condition;
  bool testFirst = true;
  bool until = false;
  StmtPtr body;
};

struct With : Stmt {
  explicit With(Pos p) : Stmt(StmtKind::With, p) {}
  std::vector<ExprPtr> objects;
  StmtPtr body;
};

// on E: EConvertError do ... ; a handler without a class catches everything.
struct ExceptHandler {
  Pos pos;
  QString variable;
  QString className;
  StmtPtr body;
};

struct Try : Stmt {
  explicit Try(Pos p) : Stmt(StmtKind::Try, p) {}
  StmtPtr body;
  bool hasExcept = false;
  std::vector<ExceptHandler> handlers;
  StmtPtr exceptBody;  // the statements of a plain except, or the else part after handlers
  StmtPtr finallyBody;
};

// raise E / raise (re-raise the exception being handled).
struct Raise : Stmt {
  explicit Raise(Pos p) : Stmt(StmtKind::Raise, p) {}
  ExprPtr exception;
};

// Leaves the routine (or the main block); Exit(value) sets the result first.
struct Exit : Stmt {
  explicit Exit(Pos p) : Stmt(StmtKind::Exit, p) {}
  ExprPtr value;
};

struct Break : Stmt {
  explicit Break(Pos p) : Stmt(StmtKind::Break, p) {}
};

struct Continue : Stmt {
  explicit Continue(Pos p) : Stmt(StmtKind::Continue, p) {}
};

// ---- declarations ----

// A declared variable. Pascal: "a: array[0..9] of Integer"; Basic: "Dim a(9)".
struct VarDecl {
  Pos pos;
  QString name;
  QString typeName;
  std::vector<std::pair<ExprPtr, ExprPtr>> bounds;  // (low or null, high) per dimension
  ExprPtr init;
  bool newObject = false;  // Basic "Dim x As New TStringList"
};

// Basic Dim/ReDim as a statement: the variables are declared for the whole
// routine, the statement creates their arrays where it stands.
struct Dim : Stmt {
  explicit Dim(Pos p) : Stmt(StmtKind::Dim, p) {}
  std::vector<VarDecl> vars;
  bool redim = false;
  bool preserve = false;
};

struct ConstDecl {
  Pos pos;
  QString name;
  ExprPtr value;
};

struct Param {
  Pos pos;
  QString name;
  bool byRef = false;
  QString typeName;
  ExprPtr defaultValue;
};

struct Routine {
  Pos pos;
  QString name;
  bool isFunction = false;
  std::vector<Param> params;
  std::vector<ConstDecl> consts;
  std::vector<VarDecl> vars;
  std::unique_ptr<Block> body;
};

struct UnitRef {
  Pos pos;
  QString name;
};

struct Program {
  bool basic = false;
  bool optionExplicit = false;
  std::vector<UnitRef> uses;
  std::vector<ConstDecl> consts;
  std::vector<VarDecl> vars;
  std::vector<Routine> routines;
  std::unique_ptr<Block> main;
  QStringList directives;  // the texts of {$...} lines, without braces
};

}  // namespace velmora::script::ast
