#include "platform/script/compiler.h"

#include "platform/script/nodes.h"
#include "platform/script/system_library.h"
#include "platform/script/token.h"

#include <QSet>

#include <optional>

namespace velmora::script::detail {

namespace {

using namespace ast;

struct Symbol {
  enum class Kind { Variable, Constant, Routine };
  Kind kind = Kind::Variable;
  bool global = false;
  int slot = -1;
  bool readOnly = false;
  Value value;       // folded constants
  int routine = -1;  // routines
};

// What a name means where it stands.
struct Resolution {
  enum class What { None, Variable, Constant, Routine, OwnFunction, Function, Property, Class, Type };
  What what = What::None;
  bool global = false;
  int slot = -1;
  bool readOnly = false;
  Value value;
  const RoutineCode* routine = nullptr;
  const Method* function = nullptr;
  const Property* property = nullptr;
  const ClassDef* cls = nullptr;
  CastKind cast = CastKind::Variant;
};

std::optional<CastKind> castKindOf(const QString& lower) {
  static const QHash<QString, CastKind> kinds = {
      {QStringLiteral("integer"), CastKind::Integer},   {QStringLiteral("longint"), CastKind::Integer},
      {QStringLiteral("int64"), CastKind::Integer},     {QStringLiteral("cardinal"), CastKind::Integer},
      {QStringLiteral("word"), CastKind::Integer},      {QStringLiteral("byte"), CastKind::Integer},
      {QStringLiteral("smallint"), CastKind::Integer},  {QStringLiteral("double"), CastKind::Float},
      {QStringLiteral("extended"), CastKind::Float},    {QStringLiteral("real"), CastKind::Float},
      {QStringLiteral("single"), CastKind::Float},      {QStringLiteral("currency"), CastKind::Float},
      {QStringLiteral("string"), CastKind::String},     {QStringLiteral("ansistring"), CastKind::String},
      {QStringLiteral("widestring"), CastKind::String}, {QStringLiteral("boolean"), CastKind::Boolean},
      {QStringLiteral("char"), CastKind::Char},         {QStringLiteral("tdatetime"), CastKind::Date},
      {QStringLiteral("tdate"), CastKind::Date},        {QStringLiteral("ttime"), CastKind::Date},
      {QStringLiteral("variant"), CastKind::Variant},   {QStringLiteral("olevariant"), CastKind::Variant},
  };
  const auto it = kinds.constFind(lower);
  if (it == kinds.cend()) return std::nullopt;
  return *it;
}

// The value a variable of a declared type starts with.
Value initialValue(const QString& typeName) {
  const QString lower = typeName.toLower();
  if (lower.isEmpty()) return Value();
  if (lower.startsWith(QLatin1String("array of "))) return Value::array({}, 0, initialValue(lower.mid(9)));
  if (lower == QLatin1String("array")) return Value::array({});
  if (lower == QLatin1String("object")) return Value::nil();
  if (const auto cast = castKindOf(lower)) {
    switch (*cast) {
      case CastKind::Integer: return Value(0);
      case CastKind::Float: return Value(0.0);
      case CastKind::String:
      case CastKind::Char: return Value(QString());
      case CastKind::Boolean: return Value(false);
      case CastKind::Date: return Value::date(0);
      case CastKind::Variant: return Value();
    }
  }
  if (lower == QLatin1String("long")) return Value(0);
  return Value::nil();  // a class: an object reference
}

class Compiler {
 public:
  explicit Compiler(const CompileInput& input) : input_(input), ast_(*input.program) {
    code_ = std::make_shared<ProgramCode>();
    code_->basic = ast_.basic;
  }

  std::shared_ptr<ProgramCode> compile() {
    collectLibraries();
    declareRoutines();
    Context main;
    main.global = true;
    ctx_ = &main;
    auto init = std::make_unique<BlockNode>(Pos{});
    declareConsts(ast_.consts, globals_, init.get());
    declareVars(ast_.vars, globals_, init.get());
    if (ast_.basic && ast_.main) hoist(*ast_.main, nullptr);
    code_->init = std::move(init);
    for (std::size_t i = 0; i < ast_.routines.size(); ++i) compileRoutine(ast_.routines[i], *code_->routines[i]);
    ctx_ = &main;
    code_->main = ast_.main ? block(*ast_.main) : std::make_unique<BlockNode>(Pos{});
    return code_;
  }

 private:
  struct Context {
    bool global = false;
    RoutineCode* routine = nullptr;
    const Routine* decl = nullptr;
    std::vector<QHash<QString, Symbol>> scopes;
    std::vector<std::pair<bool, int>> withSlots;  // Pascal: outermost first
    std::vector<std::pair<bool, int>> basicWith;  // Basic: the objects ".Name" refers to
    int loops = 0;
  };

  // ---- libraries and declarations ----

  void collectLibraries() {
    libs_ = input_.libraries;
    for (const UnitRef& u : ast_.uses) {
      std::shared_ptr<const Library> lib = findLibrary(u.name);
      if (!lib) {
        // Units the language knows need no library of their own.
        if (u.name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) continue;
        failAt(u.pos, QStringLiteral("Die Bibliothek '%1' ist nicht bekannt").arg(u.name));
      }
      if (std::find(libs_.begin(), libs_.end(), lib) == libs_.end()) libs_.push_back(lib);
    }
    libs_.push_back(systemLibrary(ast_.basic));
    code_->libraries = libs_;
  }

  void declare(QHash<QString, Symbol>& scope, const QString& name, Pos pos, Symbol symbol) {
    const QString lower = name.toLower();
    if (scope.contains(lower)) failAt(pos, QStringLiteral("Bezeichner doppelt deklariert: %1").arg(name));
    scope.insert(lower, std::move(symbol));
  }

  int newSlot(const Value& init) {
    if (ctx_->global) {
      code_->globalInit.push_back(init);
      return code_->globalCount++;
    }
    ctx_->routine->localInit.push_back(init);
    return ctx_->routine->localCount++;
  }

  Symbol variable(const Value& init, bool readOnly = false) {
    Symbol s;
    s.kind = Symbol::Kind::Variable;
    s.global = ctx_->global;
    s.slot = newSlot(init);
    s.readOnly = readOnly;
    return s;
  }

  std::unique_ptr<VarNode> varNode(Pos pos, const Symbol& s, const QString& name) {
    return std::make_unique<VarNode>(pos, s.global, s.slot, s.readOnly, name);
  }

  void declareRoutines() {
    for (const Routine& r : ast_.routines) {
      auto code = std::make_unique<RoutineCode>();
      code->name = r.name;
      for (const Param& p : r.params) code->byRef.push_back(p.byRef);
      code->localCount = int(r.params.size());
      Symbol s;
      s.kind = Symbol::Kind::Routine;
      s.routine = int(code_->routines.size());
      declare(globals_, r.name, r.pos, s);
      code_->routineIndex.insert(r.name.toLower(), s.routine);
      code_->routines.push_back(std::move(code));
    }
  }

  void declareConsts(const std::vector<ConstDecl>& consts, QHash<QString, Symbol>& scope, BlockNode* init) {
    for (const ConstDecl& c : consts) {
      if (auto v = fold(*c.value)) {
        Symbol s;
        s.kind = Symbol::Kind::Constant;
        s.value = *v;
        declare(scope, c.name, c.pos, s);
        continue;
      }
      // A constant computed by code (Chr(13) + Chr(10)): a read-only variable set once.
      Symbol s = variable(Value(), true);
      init->stmts.push_back(std::make_unique<AssignNode>(c.pos, assignableVar(c.pos, s, c.name), expr(*c.value)));
      declare(scope, c.name, c.pos, s);
    }
  }

  // A VarNode the initialisation may write even when the script may not.
  ExprNodePtr assignableVar(Pos pos, const Symbol& s, const QString& name) {
    return std::make_unique<VarNode>(pos, s.global, s.slot, false, name);
  }

  std::int64_t constantInt(const Expr& e) {
    const auto v = fold(e);
    if (!v) failAt(e.pos, QStringLiteral("Konstante erwartet"));
    try {
      return v->toInt();
    } catch (const ScriptError& err) {
      failAt(e.pos, err.message());
    }
  }

  void declareVars(const std::vector<VarDecl>& vars, QHash<QString, Symbol>& scope, BlockNode* init) {
    for (const VarDecl& v : vars) {
      Value start = initialValue(v.typeName);
      if (!v.bounds.empty()) {
        std::vector<std::pair<std::int64_t, std::int64_t>> bounds;
        for (const auto& [lo, hi] : v.bounds) bounds.emplace_back(lo ? constantInt(*lo) : 0, constantInt(*hi));
        const Value element = start.isArray() ? start.rawArray().fill : Value();
        try {
          start = makeArray(bounds, element);
        } catch (const ScriptError& e) {
          failAt(v.pos, e.message());
        }
      }
      Symbol s = variable(start);
      declare(scope, v.name, v.pos, s);
      if (v.init) init->stmts.push_back(std::make_unique<AssignNode>(v.pos, varNode(v.pos, s, v.name), expr(*v.init)));
    }
  }

  // Basic: a routine's variables are those of its Dim statements and, unless
  // Option Explicit is set, every plain name it assigns that means nothing
  // else; they exist for the whole routine.
  void hoist(const Stmt& s, QHash<QString, Symbol>* routineScope) {
    QHash<QString, Symbol>& scope = routineScope ? *routineScope : globals_;
    const auto implicit = [&](const Expr& target) {
      if (ast_.optionExplicit || target.kind != ExprKind::Name) return;
      const QString& name = static_cast<const Name&>(target).name;
      if (resolve(name.toLower()).what != Resolution::What::None) return;
      declare(scope, name, target.pos, variable(Value()));
    };
    switch (s.kind) {
      case StmtKind::Block:
        for (const StmtPtr& child : static_cast<const Block&>(s).stmts) hoist(*child, routineScope);
        break;
      case StmtKind::Dim:
        for (const VarDecl& v : static_cast<const Dim&>(s).vars) {
          const QString lower = v.name.toLower();
          if (scope.contains(lower)) {
            if (static_cast<const Dim&>(s).redim) continue;
            failAt(v.pos, QStringLiteral("Bezeichner doppelt deklariert: %1").arg(v.name));
          }
          const bool array = !v.bounds.empty() || v.typeName == QLatin1String("array");
          declare(scope, v.name, v.pos,
                  variable(array ? Value::array({}) : initialValue(v.newObject ? QString() : v.typeName)));
        }
        break;
      case StmtKind::Assign: implicit(*static_cast<const Assign&>(s).target); break;
      case StmtKind::For:
        implicit(*static_cast<const For&>(s).variable);
        hoist(*static_cast<const For&>(s).body, routineScope);
        break;
      case StmtKind::ForEach:
        implicit(*static_cast<const ForEach&>(s).variable);
        hoist(*static_cast<const ForEach&>(s).body, routineScope);
        break;
      case StmtKind::If: {
        const auto& i = static_cast<const If&>(s);
        if (i.then) hoist(*i.then, routineScope);
        if (i.otherwise) hoist(*i.otherwise, routineScope);
        break;
      }
      case StmtKind::Case: {
        const auto& c = static_cast<const Case&>(s);
        for (const CaseBranch& b : c.branches)
          if (b.body) hoist(*b.body, routineScope);
        if (c.otherwise) hoist(*c.otherwise, routineScope);
        break;
      }
      case StmtKind::Loop: hoist(*static_cast<const Loop&>(s).body, routineScope); break;
      case StmtKind::With: hoist(*static_cast<const With&>(s).body, routineScope); break;
      case StmtKind::Try: {
        const auto& t = static_cast<const Try&>(s);
        hoist(*t.body, routineScope);
        for (const ExceptHandler& h : t.handlers)
          if (h.body) hoist(*h.body, routineScope);
        if (t.exceptBody) hoist(*t.exceptBody, routineScope);
        if (t.finallyBody) hoist(*t.finallyBody, routineScope);
        break;
      }
      default: break;
    }
  }

  void compileRoutine(const Routine& r, RoutineCode& code) {
    Context c;
    c.routine = &code;
    c.decl = &r;
    c.scopes.emplace_back();
    ctx_ = &c;
    QHash<QString, Symbol>& scope = c.scopes.back();
    bool optionalSeen = false;
    for (std::size_t i = 0; i < r.params.size(); ++i) {
      const Param& p = r.params[i];
      Symbol s;
      s.slot = int(i);
      declare(scope, p.name, p.pos, s);
      if (p.defaultValue) {
        optionalSeen = true;
        code.defaults.push_back(expr(*p.defaultValue));
      } else {
        if (optionalSeen) failAt(p.pos, QStringLiteral("Nach einem Parameter mit Vorgabewert braucht jeder einen"));
        code.defaults.push_back(nullptr);
        code.requiredCount = int(i) + 1;
      }
    }
    if (r.isFunction) {
      Symbol result = variable(Value());
      code.resultSlot = result.slot;
      if (!ast_.basic) declare(scope, QStringLiteral("Result"), r.pos, result);
    }
    auto body = std::make_unique<BlockNode>(r.body->pos);
    declareConsts(r.consts, scope, body.get());
    declareVars(r.vars, scope, body.get());
    if (ast_.basic) hoist(*r.body, &scope);
    for (const StmtPtr& s : r.body->stmts) body->stmts.push_back(stmt(*s));
    code.body = std::move(body);
  }

  // ---- names ----

  Resolution resolve(const QString& lower) {
    Resolution r;
    for (auto scope = ctx_->scopes.rbegin(); scope != ctx_->scopes.rend(); ++scope) {
      if (const auto it = scope->constFind(lower); it != scope->cend()) return fromSymbol(*it);
    }
    if (ctx_->decl && ctx_->decl->isFunction && ctx_->decl->name.toLower() == lower) {
      r.what = Resolution::What::OwnFunction;
      r.routine = ctx_->routine;
      r.slot = ctx_->routine->resultSlot;
      return r;
    }
    if (const auto it = globals_.constFind(lower); it != globals_.cend()) return fromSymbol(*it);
    if (const auto it = input_.externals.constFind(lower); it != input_.externals.cend()) return external(lower, *it);
    for (const auto& lib : libs_) {
      if (const Value* v = lib->findConstant(lower)) {
        r.what = Resolution::What::Constant;
        r.value = *v;
        return r;
      }
      if (const Property* p = lib->findProperty(lower)) {
        r.what = Resolution::What::Property;
        r.property = p;
        return r;
      }
      if (const Method* m = lib->findFunction(lower)) {
        r.what = Resolution::What::Function;
        r.function = m;
        return r;
      }
      if (const ClassDef* c = lib->findClass(lower)) {
        r.what = Resolution::What::Class;
        r.cls = c;
        return r;
      }
    }
    if (const auto cast = castKindOf(lower)) {
      r.what = Resolution::What::Type;
      r.cast = *cast;
    }
    return r;
  }

  Resolution fromSymbol(const Symbol& s) {
    Resolution r;
    switch (s.kind) {
      case Symbol::Kind::Variable:
        r.what = Resolution::What::Variable;
        r.global = s.global;
        r.slot = s.slot;
        r.readOnly = s.readOnly;
        break;
      case Symbol::Kind::Constant:
        r.what = Resolution::What::Constant;
        r.value = s.value;
        break;
      case Symbol::Kind::Routine:
        r.what = Resolution::What::Routine;
        r.routine = code_->routines[std::size_t(s.routine)].get();
        break;
    }
    return r;
  }

  // A scripter name gets a global slot the run state fills from the scripter.
  Resolution external(const QString& lower, bool writable) {
    auto it = externalSlots_.constFind(lower);
    if (it == externalSlots_.cend()) {
      code_->globalInit.push_back(Value());
      const int slot = code_->globalCount++;
      code_->externals.push_back(External{lower, slot});
      it = externalSlots_.insert(lower, slot);
    }
    Resolution r;
    r.what = Resolution::What::Variable;
    r.global = true;
    r.slot = *it;
    r.readOnly = !writable;
    return r;
  }

  const ClassDef* classNamed(const QString& name, Pos pos) {
    const Resolution r = resolve(name.toLower());
    if (r.what == Resolution::What::Class) return r.cls;
    if (const ClassDef* c = findClass(name)) return c;
    failAt(pos, QStringLiteral("Unbekannte Klasse: %1").arg(name));
  }

  std::vector<std::pair<bool, int>> withSlotsInnermostFirst() const {
    return {ctx_->withSlots.rbegin(), ctx_->withSlots.rend()};
  }

  // ---- constants ----

  std::optional<Value> fold(const Expr& e) {
    try {
      switch (e.kind) {
        case ExprKind::Literal: return static_cast<const Literal&>(e).value;
        case ExprKind::Name: {
          const Resolution r = resolve(static_cast<const Name&>(e).name.toLower());
          if (r.what == Resolution::What::Constant) return r.value;
          return std::nullopt;
        }
        case ExprKind::Unary: {
          const auto& u = static_cast<const Unary&>(e);
          const auto v = fold(*u.operand);
          if (!v) return std::nullopt;
          if (u.op == UnaryOp::Negate) return ops::negate(*v);
          if (u.op == UnaryOp::Not) return ops::logicalNot(*v);
          return v;
        }
        case ExprKind::Binary: {
          const auto& b = static_cast<const Binary&>(e);
          if (b.binaryKind != BinaryKind::Value) return std::nullopt;
          const auto l = fold(*b.left), r = fold(*b.right);
          if (!l || !r) return std::nullopt;
          return ops::apply(b.op, *l, *r);
        }
        default: return std::nullopt;
      }
    } catch (const ScriptError&) {
      return std::nullopt;  // computed at run time, where the error gets its position
    }
  }

  // ---- expressions ----

  ExprNodePtr expr(const Expr& e) {
    switch (e.kind) {
      case ExprKind::Literal: return std::make_unique<ConstNode>(e.pos, static_cast<const Literal&>(e).value);
      case ExprKind::Name: return nameValue(static_cast<const Name&>(e));
      case ExprKind::Member: return member(static_cast<const ast::Member&>(e));
      case ExprKind::Call: return call(static_cast<const Call&>(e));
      case ExprKind::Index: return index(static_cast<const Index&>(e));
      case ExprKind::Unary: {
        const auto& u = static_cast<const Unary&>(e);
        if (const auto v = fold(e)) return std::make_unique<ConstNode>(e.pos, *v);
        return std::make_unique<UnaryNode>(e.pos, u.op, expr(*u.operand));
      }
      case ExprKind::Binary: return binary(static_cast<const Binary&>(e));
      case ExprKind::ArrayLiteral:
        return std::make_unique<ArrayLiteralNode>(e.pos, setItems(static_cast<const ArrayLiteral&>(e)));
      case ExprKind::Range: failAt(e.pos, QStringLiteral("Ein Bereich steht nur in einer Menge"));
      case ExprKind::AddressOf: {
        const auto& a = static_cast<const AddressOf&>(e);
        const Resolution r = resolve(a.name.toLower());
        if (r.what != Resolution::What::Routine) failAt(e.pos, QStringLiteral("'@' braucht eine Routine des Skripts"));
        return std::make_unique<ConstNode>(e.pos, Value(r.routine->name));
      }
      case ExprKind::New: {
        const auto& n = static_cast<const New&>(e);
        return construct(e.pos, classNamed(n.className, e.pos), QStringLiteral("create"), n.args);
      }
      case ExprKind::IsClass: {
        const auto& c = static_cast<const IsClass&>(e);
        return std::make_unique<ClassTestNode>(e.pos, expr(*c.object), classNamed(c.className, e.pos), false);
      }
      case ExprKind::AsClass: {
        const auto& c = static_cast<const AsClass&>(e);
        return std::make_unique<ClassTestNode>(e.pos, expr(*c.object), classNamed(c.className, e.pos), true);
      }
    }
    failAt(e.pos, QStringLiteral("Ausdruck erwartet"));
  }

  std::vector<InNode::Item> setItems(const ArrayLiteral& a) {
    std::vector<InNode::Item> items;
    for (const ExprPtr& item : a.items) {
      if (item->kind == ExprKind::Range) {
        const auto& r = static_cast<const Range&>(*item);
        items.push_back({expr(*r.low), expr(*r.high)});
      } else {
        items.push_back({expr(*item), nullptr});
      }
    }
    return items;
  }

  ExprNodePtr binary(const Binary& b) {
    switch (b.binaryKind) {
      case BinaryKind::In:
        if (b.right->kind == ExprKind::ArrayLiteral)
          return std::make_unique<InNode>(b.pos, expr(*b.left), setItems(static_cast<const ArrayLiteral&>(*b.right)),
                                          nullptr);
        return std::make_unique<InNode>(b.pos, expr(*b.left), std::vector<InNode::Item>{}, expr(*b.right));
      case BinaryKind::Same: return std::make_unique<SameNode>(b.pos, expr(*b.left), expr(*b.right));
      case BinaryKind::Value: break;
    }
    if (const auto v = fold(b)) return std::make_unique<ConstNode>(b.pos, *v);
    return makeBinary(b.pos, b.op, expr(*b.left), expr(*b.right));
  }

  // A name standing for a value: a variable, a constant, or a routine called
  // without arguments.
  ExprNodePtr nameValue(const Name& n) {
    ExprNodePtr fallback = staticName(n, true);
    if (ctx_->withSlots.empty()) return fallback;
    return std::make_unique<WithNameNode>(n.pos, withSlotsInnermostFirst(), n.name, ArgNodes{}, false,
                                          std::move(fallback));
  }

  // What a name means outside any with block; nullptr when nothing (only
  // allowed when `optional`, for the fallback of a with block).
  ExprNodePtr staticName(const Name& n, bool optional) {
    const Resolution r = resolve(n.name.toLower());
    switch (r.what) {
      case Resolution::What::Variable: return std::make_unique<VarNode>(n.pos, r.global, r.slot, r.readOnly, n.name);
      case Resolution::What::Constant: return std::make_unique<ConstNode>(n.pos, r.value);
      case Resolution::What::Routine:
      case Resolution::What::OwnFunction: return routineCall(n.pos, *r.routine, {});
      case Resolution::What::Function: return nativeCall(n.pos, *r.function, {});
      case Resolution::What::Property: return std::make_unique<PropertyNode>(n.pos, r.property);
      case Resolution::What::Class:
        failAt(n.pos, QStringLiteral("Die Klasse %1 steht hier nicht als Wert").arg(n.name));
      case Resolution::What::Type: failAt(n.pos, QStringLiteral("Der Typ %1 steht hier nicht als Wert").arg(n.name));
      case Resolution::What::None: break;
    }
    if (optional && !ctx_->withSlots.empty()) return nullptr;
    failAt(n.pos, QStringLiteral("Unbekannter Bezeichner: %1").arg(n.name));
  }

  // Where an expression starts (a binary expression's position is its operator).
  static Pos startOf(const Expr& e) {
    switch (e.kind) {
      case ExprKind::Binary: return startOf(*static_cast<const Binary&>(e).left);
      case ExprKind::Member: {
        const auto& m = static_cast<const ast::Member&>(e);
        return m.object ? startOf(*m.object) : e.pos;
      }
      case ExprKind::Index: return startOf(*static_cast<const Index&>(e).object);
      case ExprKind::Call: return startOf(*static_cast<const Call&>(e).callee);
      default: return e.pos;
    }
  }

  ArgNodes args(const std::vector<ExprPtr>& list) {
    ArgNodes out;
    out.reserve(list.size());
    for (const ExprPtr& a : list) out.push_back(expr(*a));
    return out;
  }

  ExprNodePtr routineCall(Pos pos, const RoutineCode& routine, const std::vector<ExprPtr>& list) {
    if (int(list.size()) < routine.requiredCount)
      failAt(pos, QStringLiteral("Zu wenige Parameter für '%1'").arg(routine.name));
    if (list.size() > routine.byRef.size())
      failAt(pos, QStringLiteral("Zu viele Parameter für '%1'").arg(routine.name));
    ArgNodes a = args(list);
    if (!ast_.basic) {
      for (std::size_t i = 0; i < a.size(); ++i)
        if (routine.byRef[i] && !a[i]->assignable())
          failAt(startOf(*list[i]),
                 QStringLiteral("Für den var-Parameter von '%1' wird eine Variable gebraucht").arg(routine.name));
    }
    return std::make_unique<RoutineCallNode>(pos, &routine, std::move(a));
  }

  ExprNodePtr nativeCall(Pos pos, const Method& m, const std::vector<ExprPtr>& list, const ClassDef* cls = nullptr) {
    if (int(list.size()) < m.minArgs) failAt(pos, QStringLiteral("Zu wenige Parameter für '%1'").arg(m.name));
    if (m.maxArgs != kAnyCount && int(list.size()) > m.maxArgs)
      failAt(pos, QStringLiteral("Zu viele Parameter für '%1'").arg(m.name));
    ArgNodes a = args(list);
    for (std::size_t i = 0; i < a.size() && i < 64; ++i)
      if ((m.byRef & (std::uint64_t(1) << i)) && !a[i]->assignable())
        failAt(startOf(*list[i]), QStringLiteral("'%1' braucht hier eine Variable").arg(m.name));
    return std::make_unique<NativeCallNode>(pos, &m, std::move(a), cls);
  }

  ExprNodePtr construct(Pos pos, const ClassDef* cls, const QString& lowerMethod, const std::vector<ExprPtr>& list) {
    const script::Member m = cls->find(lowerMethod);
    if (!m.method) failAt(pos, QStringLiteral("Die Klasse %1 hat keine Methode '%2'").arg(cls->name(), lowerMethod));
    if (!m.method->constructor)
      failAt(pos, QStringLiteral("%1.%2 lässt sich nur an einem Objekt aufrufen").arg(cls->name(), m.method->name));
    return nativeCall(pos, *m.method, list, cls);
  }

  // "TStringList.Create": the name before the dot is a class (unless a with
  // object has a member of that name).
  const ClassDef* classBefore(const ExprPtr& objectPtr) {
    if (!objectPtr || objectPtr->kind != ExprKind::Name) return nullptr;
    const Expr& object = *objectPtr;
    const Resolution r = resolve(static_cast<const Name&>(object).name.toLower());
    return r.what == Resolution::What::Class ? r.cls : nullptr;
  }

  ExprNodePtr member(const ast::Member& m) {
    if (const ClassDef* cls = classBefore(m.object)) return construct(m.pos, cls, m.name.toLower(), {});
    return std::make_unique<MemberNode>(m.pos, memberObject(m), m.name);
  }

  // The object before the dot; Basic's ".Name" means the innermost With object.
  ExprNodePtr memberObject(const ast::Member& m) {
    if (m.object) return expr(*m.object);
    if (ctx_->basicWith.empty()) failAt(m.pos, QStringLiteral("'.%1' steht nur in einem With-Block").arg(m.name));
    const auto [global, slot] = ctx_->basicWith.back();
    return std::make_unique<VarNode>(m.pos, global, slot, true, QString());
  }

  ExprNodePtr call(const Call& c) {
    if (c.callee->kind == ExprKind::Name) {
      const auto& n = static_cast<const Name&>(*c.callee);
      ExprNodePtr fallback = staticCall(c, n, !ctx_->withSlots.empty());
      if (ctx_->withSlots.empty()) return fallback;
      return std::make_unique<WithNameNode>(c.pos, withSlotsInnermostFirst(), n.name, args(c.args), true,
                                            std::move(fallback));
    }
    if (c.callee->kind == ExprKind::Member) {
      const auto& m = static_cast<const ast::Member&>(*c.callee);
      if (const ClassDef* cls = classBefore(m.object)) return construct(c.pos, cls, m.name.toLower(), c.args);
      return std::make_unique<MemberCallNode>(c.pos, memberObject(m), m.name, args(c.args));
    }
    if (!ast_.basic) failAt(c.pos, QStringLiteral("Dieser Ausdruck lässt sich nicht aufrufen"));
    return std::make_unique<IndexNode>(c.pos, expr(*c.callee), QString(), args(c.args), true);
  }

  ExprNodePtr staticCall(const Call& c, const Name& n, bool optional) {
    const Resolution r = resolve(n.name.toLower());
    switch (r.what) {
      case Resolution::What::Routine:
      case Resolution::What::OwnFunction: return routineCall(c.pos, *r.routine, c.args);
      case Resolution::What::Function: return nativeCall(c.pos, *r.function, c.args);
      case Resolution::What::Type:
        if (c.args.size() != 1) failAt(c.pos, QStringLiteral("Eine Typumwandlung braucht genau einen Wert"));
        return std::make_unique<CastNode>(c.pos, r.cast, expr(*c.args.front()));
      case Resolution::What::Class:
        if (c.args.size() != 1) failAt(c.pos, QStringLiteral("Eine Typumwandlung braucht genau einen Wert"));
        return std::make_unique<ClassTestNode>(c.pos, expr(*c.args.front()), r.cls, true);
      case Resolution::What::Variable:
      case Resolution::What::Constant:
      case Resolution::What::Property:
        if (!ast_.basic) failAt(c.pos, QStringLiteral("'%1' ist keine Routine").arg(n.name));
        return std::make_unique<IndexNode>(c.pos, staticName(n, false), QString(), args(c.args), true);
      case Resolution::What::None: break;
    }
    if (optional) return nullptr;
    failAt(n.pos, QStringLiteral("Unbekannter Bezeichner: %1").arg(n.name));
  }

  ExprNodePtr index(const Index& i) {
    if (i.object->kind == ExprKind::Member) {
      const auto& m = static_cast<const ast::Member&>(*i.object);
      if (!classBefore(m.object))
        return std::make_unique<IndexNode>(i.pos, memberObject(m), m.name, args(i.indexes), ast_.basic);
    }
    return std::make_unique<IndexNode>(i.pos, expr(*i.object), QString(), args(i.indexes), ast_.basic);
  }

  // The target of an assignment.
  ExprNodePtr target(const Expr& e) {
    if (e.kind == ExprKind::Name) {
      const auto& n = static_cast<const Name&>(e);
      const Resolution r = resolve(n.name.toLower());
      ExprNodePtr fallback;
      switch (r.what) {
        case Resolution::What::OwnFunction:
          fallback = std::make_unique<VarNode>(n.pos, false, r.slot, false, n.name);
          break;
        case Resolution::What::Variable:
        case Resolution::What::Property: fallback = staticName(n, false); break;
        default: break;
      }
      if (ctx_->withSlots.empty()) {
        if (r.what == Resolution::What::None) failAt(n.pos, QStringLiteral("Unbekannter Bezeichner: %1").arg(n.name));
        if (!fallback || !fallback->assignable())
          failAt(n.pos, QStringLiteral("'%1' kann nichts zugewiesen werden").arg(n.name));
        return fallback;
      }
      return std::make_unique<WithNameNode>(n.pos, withSlotsInnermostFirst(), n.name, ArgNodes{}, false,
                                            std::move(fallback));
    }
    if (e.kind == ExprKind::Member || e.kind == ExprKind::Index || e.kind == ExprKind::Call) {
      ExprNodePtr node = expr(e);
      if (!node->assignable()) failAt(e.pos, QStringLiteral("Diesem Ausdruck kann nichts zugewiesen werden"));
      return node;
    }
    failAt(e.pos, QStringLiteral("Diesem Ausdruck kann nichts zugewiesen werden"));
  }

  // ---- statements ----

  std::unique_ptr<BlockNode> block(const Block& b) {
    auto node = std::make_unique<BlockNode>(b.pos);
    for (const StmtPtr& s : b.stmts) node->stmts.push_back(stmt(*s));
    return node;
  }

  StmtNodePtr optionalStmt(const StmtPtr& s) { return s ? stmt(*s) : nullptr; }

  StmtNodePtr loopBody(const Stmt& s) {
    ++ctx_->loops;
    StmtNodePtr body = stmt(s);
    --ctx_->loops;
    return body;
  }

  StmtNodePtr stmt(const Stmt& s) {
    switch (s.kind) {
      case StmtKind::Block: return block(static_cast<const Block&>(s));
      case StmtKind::Assign: {
        const auto& a = static_cast<const Assign&>(s);
        ExprNodePtr t = target(*a.target);
        ExprNodePtr value = expr(*a.value);
        if (auto* var = dynamic_cast<VarNode*>(t.get())) {
          t.release();
          return std::make_unique<AssignVarNode>(s.pos, std::unique_ptr<VarNode>(var), std::move(value));
        }
        return std::make_unique<AssignNode>(s.pos, std::move(t), std::move(value));
      }
      case StmtKind::Call: return callStatement(static_cast<const CallStmt&>(s));
      case StmtKind::If: {
        const auto& i = static_cast<const If&>(s);
        ExprNodePtr cond = expr(*i.condition);
        return std::make_unique<IfNode>(s.pos, std::move(cond), optionalStmt(i.then), optionalStmt(i.otherwise));
      }
      case StmtKind::Case: return caseStatement(static_cast<const Case&>(s));
      case StmtKind::For: return forStatement(static_cast<const For&>(s));
      case StmtKind::ForEach: {
        const auto& f = static_cast<const ForEach&>(s);
        ExprNodePtr var = target(*f.variable);
        ExprNodePtr collection = expr(*f.collection);
        return std::make_unique<ForEachNode>(s.pos, std::move(var), std::move(collection), loopBody(*f.body));
      }
      case StmtKind::Loop: {
        const auto& l = static_cast<const Loop&>(s);
        ExprNodePtr cond = l.condition ? expr(*l.condition) : nullptr;
        return std::make_unique<LoopNode>(s.pos, std::move(cond), l.testFirst, l.until, loopBody(*l.body));
      }
      case StmtKind::With: return withStatement(static_cast<const With&>(s));
      case StmtKind::Try: return tryStatement(static_cast<const Try&>(s));
      case StmtKind::Raise: {
        const auto& r = static_cast<const Raise&>(s);
        return std::make_unique<RaiseNode>(s.pos, r.exception ? expr(*r.exception) : nullptr);
      }
      case StmtKind::Exit: {
        const auto& e = static_cast<const Exit&>(s);
        std::unique_ptr<VarNode> result;
        if (e.value) {
          if (!ctx_->routine || ctx_->routine->resultSlot < 0)
            failAt(s.pos, QStringLiteral("Nur eine Funktion gibt mit Exit einen Wert zurück"));
          result = std::make_unique<VarNode>(s.pos, false, ctx_->routine->resultSlot, false, QStringLiteral("Result"));
        }
        return std::make_unique<ExitNode>(s.pos, e.value ? expr(*e.value) : nullptr, std::move(result));
      }
      case StmtKind::Break:
      case StmtKind::Continue:
        if (ctx_->loops == 0)
          failAt(s.pos, s.kind == StmtKind::Break ? QStringLiteral("Break steht außerhalb einer Schleife")
                                                  : QStringLiteral("Continue steht außerhalb einer Schleife"));
        return std::make_unique<JumpNode>(s.pos, s.kind == StmtKind::Break ? Flow::Break : Flow::Continue);
      case StmtKind::Dim: return dimStatement(static_cast<const Dim&>(s));
    }
    failAt(s.pos, QStringLiteral("Anweisung erwartet"));
  }

  StmtNodePtr callStatement(const CallStmt& s) {
    const Expr& e = *s.expr;
    if (e.kind == ExprKind::Name && ctx_->withSlots.empty()) {
      const auto& n = static_cast<const Name&>(e);
      const Resolution r = resolve(n.name.toLower());
      if (r.what == Resolution::What::Variable || r.what == Resolution::What::Constant)
        failAt(s.pos, QStringLiteral("Anweisung erwartet, aber '%1' ist eine Variable").arg(n.name));
    }
    if (e.kind != ExprKind::Name && e.kind != ExprKind::Member && e.kind != ExprKind::Call && e.kind != ExprKind::New)
      failAt(s.pos, QStringLiteral("Anweisung erwartet"));
    return std::make_unique<ExprStmtNode>(s.pos, expr(e));
  }

  StmtNodePtr caseStatement(const Case& c) {
    ExprNodePtr selector = expr(*c.selector);
    std::vector<CaseNode::Branch> branches;
    for (const CaseBranch& b : c.branches) {
      CaseNode::Branch branch;
      for (const CaseLabel& l : b.labels) {
        CaseLabelNode label;
        label.value = expr(*l.value);
        if (l.high) label.high = expr(*l.high);
        label.isRelation = l.isRelation;
        label.relation = l.relation;
        branch.labels.push_back(std::move(label));
      }
      branch.body = optionalStmt(b.body);
      branches.push_back(std::move(branch));
    }
    return std::make_unique<CaseNode>(c.pos, std::move(selector), std::move(branches), optionalStmt(c.otherwise));
  }

  StmtNodePtr forStatement(const For& f) {
    const auto& n = static_cast<const Name&>(*f.variable);
    const Resolution r = resolve(n.name.toLower());
    if (r.what != Resolution::What::Variable || r.readOnly)
      failAt(n.pos, QStringLiteral("Die Zählvariable '%1' muss eine Variable sein").arg(n.name));
    auto var = std::make_unique<VarNode>(n.pos, r.global, r.slot, false, n.name);
    ExprNodePtr from = expr(*f.from), to = expr(*f.to);
    ExprNodePtr step = f.step ? expr(*f.step) : nullptr;
    return std::make_unique<ForNode>(f.pos, std::move(var), std::move(from), std::move(to), std::move(step), f.down,
                                     loopBody(*f.body));
  }

  StmtNodePtr withStatement(const With& w) {
    // Pascal resolves plain names against the objects; Basic only ".Name".
    std::vector<std::pair<bool, int>>& stack = ast_.basic ? ctx_->basicWith : ctx_->withSlots;
    std::vector<std::pair<std::unique_ptr<VarNode>, ExprNodePtr>> objects;
    const std::size_t depth = stack.size();
    for (const ExprPtr& object : w.objects) {
      ExprNodePtr value = expr(*object);
      const Symbol hidden = variable(Value());
      objects.emplace_back(varNode(object->pos, hidden, QString()), std::move(value));
      stack.emplace_back(hidden.global, hidden.slot);
    }
    StmtNodePtr body = stmt(*w.body);
    stack.resize(depth);
    return std::make_unique<WithNode>(w.pos, std::move(objects), std::move(body));
  }

  StmtNodePtr tryStatement(const Try& t) {
    StmtNodePtr body = stmt(*t.body);
    if (!t.hasExcept && !t.finallyBody) return body;
    if (!t.hasExcept) return std::make_unique<TryFinallyNode>(t.pos, std::move(body), stmt(*t.finallyBody));
    std::vector<TryExceptNode::Handler> handlers;
    for (const ExceptHandler& h : t.handlers) {
      TryExceptNode::Handler handler;
      if (!h.className.isEmpty()) handler.cls = classNamed(h.className, h.pos);
      if (!h.variable.isEmpty()) {
        ctx_->scopes.emplace_back();
        const Symbol s = variable(Value());
        declare(ctx_->scopes.back(), h.variable, h.pos, s);
        handler.variable = varNode(h.pos, s, h.variable);
        handler.body = optionalStmt(h.body);
        ctx_->scopes.pop_back();
      } else {
        handler.body = optionalStmt(h.body);
      }
      handlers.push_back(std::move(handler));
    }
    StmtNodePtr node =
        std::make_unique<TryExceptNode>(t.pos, std::move(body), std::move(handlers), optionalStmt(t.exceptBody));
    if (!t.finallyBody) return node;
    auto wrapped = std::make_unique<BlockNode>(t.pos);
    wrapped->stmts.push_back(std::move(node));
    return std::make_unique<TryFinallyNode>(t.pos, std::move(wrapped), stmt(*t.finallyBody));
  }

  StmtNodePtr dimStatement(const Dim& d) {
    std::vector<DimNode::Entry> entries;
    for (const VarDecl& v : d.vars) {
      const Resolution r = resolve(v.name.toLower());
      if (r.what != Resolution::What::Variable) failAt(v.pos, QStringLiteral("Unbekannter Bezeichner: %1").arg(v.name));
      DimNode::Entry e;
      e.var = std::make_unique<VarNode>(v.pos, r.global, r.slot, false, v.name);
      for (const auto& bound : v.bounds) e.upperBounds.push_back(expr(*bound.second));
      e.element = initialValue(v.newObject ? QString() : v.typeName);
      if (v.newObject)
        e.init = construct(v.pos, classNamed(v.typeName, v.pos), QStringLiteral("create"), {});
      else if (v.init)
        e.init = expr(*v.init);
      if (e.upperBounds.empty() && !e.init) continue;
      entries.push_back(std::move(e));
    }
    return std::make_unique<DimNode>(d.pos, std::move(entries), d.preserve);
  }

  const CompileInput& input_;
  const ast::Program& ast_;
  std::shared_ptr<ProgramCode> code_;
  std::vector<std::shared_ptr<const Library>> libs_;
  QHash<QString, Symbol> globals_;
  QHash<QString, int> externalSlots_;
  Context* ctx_ = nullptr;
};

}  // namespace

std::shared_ptr<ProgramCode> compileProgram(const CompileInput& input) { return Compiler(input).compile(); }

}  // namespace velmora::script::detail
