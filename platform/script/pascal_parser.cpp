#include "platform/script/parser.h"
#include "platform/script/token.h"

// Pascal: a script is a sequence of uses clauses, const and var sections,
// procedures and functions, and statements; the statements (a final
// begin ... end block among them) form the main block in their order.
namespace velmora::script {

namespace {

using namespace ast;
using BOp = ops::BinaryOp;

bool isReserved(const QString& lower) {
  static const QSet<QString> words =
      wordSet({"and", "array",  "as",      "begin",     "case",     "const", "div",    "do",   "downto", "else",
               "end", "except", "finally", "for",       "function", "if",    "in",     "is",   "mod",    "nil",
               "not", "of",     "or",      "procedure", "program",  "raise", "repeat", "shl",  "shr",    "then",
               "to",  "try",    "type",    "until",     "uses",     "var",   "while",  "with", "xor"});
  return words.contains(lower);
}

class PascalParser {
 public:
  explicit PascalParser(const QString& source) {
    program_ = std::make_unique<Program>();
    c_ = std::make_unique<TokenCursor>(lexPascal(source, &program_->directives));
  }

  std::unique_ptr<Program> parse() {
    program_->main = std::make_unique<Block>(c_->peek().pos);
    if (c_->acceptWord("program")) {
      identifier();
      c_->expectSymbol(";");
    }
    while (!c_->atEnd()) {
      if (c_->acceptWord("uses")) {
        usesClause();
      } else if (c_->isWord("const")) {
        constSection(program_->consts);
      } else if (c_->isWord("var")) {
        varSection(program_->vars);
      } else if (c_->isWord("procedure") || c_->isWord("function")) {
        routine();
      } else if (c_->isWord("type")) {
        failAt(c_->peek().pos, QStringLiteral("Typdeklarationen werden nicht unterstützt"));
      } else if (c_->isWord("begin")) {
        program_->main->stmts.push_back(compound());
        if (c_->acceptSymbol(".")) break;
        if (!c_->atEnd()) c_->expectSymbol(";");
      } else if (c_->acceptSymbol(";")) {
      } else {
        program_->main->stmts.push_back(statement());
        if (!c_->atEnd()) c_->expectSymbol(";");
      }
    }
    return std::move(program_);
  }

 private:
  // ---- declarations ----

  QString identifier() {
    const Token& t = c_->peek();
    if (t.kind != Token::Kind::Identifier || isReserved(t.lower)) c_->unexpected(QStringLiteral("Bezeichner"));
    return c_->next().text;
  }

  void usesClause() {
    do {
      UnitRef u;
      u.pos = c_->peek().pos;
      u.name = identifier();
      while (c_->acceptSymbol(".")) u.name += u'.' + identifier();
      program_->uses.push_back(std::move(u));
    } while (c_->acceptSymbol(","));
    c_->expectSymbol(";");
  }

  void constSection(std::vector<ConstDecl>& out) {
    c_->expectWord("const");
    while (c_->peek().kind == Token::Kind::Identifier && !isReserved(c_->peek().lower)) {
      ConstDecl d;
      d.pos = c_->peek().pos;
      d.name = identifier();
      if (c_->acceptSymbol(":")) typeName(nullptr);
      c_->expectSymbol("=");
      d.value = expression();
      c_->expectSymbol(";");
      out.push_back(std::move(d));
    }
  }

  void varSection(std::vector<VarDecl>& out) {
    c_->expectWord("var");
    while (c_->peek().kind == Token::Kind::Identifier && !isReserved(c_->peek().lower)) {
      std::vector<std::pair<Pos, QString>> names;
      do {
        const Pos p = c_->peek().pos;
        names.emplace_back(p, identifier());
      } while (c_->acceptSymbol(","));
      VarDecl shape;
      if (c_->acceptSymbol(":")) shape.typeName = typeName(&shape.bounds);
      ExprPtr init;
      if (c_->acceptSymbol("=")) init = expression();
      if (init && names.size() > 1)
        failAt(names[1].first, QStringLiteral("Nur eine Variable kann einen Anfangswert haben"));
      c_->expectSymbol(";");
      for (auto& [p, name] : names) {
        VarDecl d;
        d.pos = p;
        d.name = name;
        d.typeName = shape.typeName;
        for (const auto& [lo, hi] : shape.bounds) d.bounds.emplace_back(cloneBound(lo.get()), cloneBound(hi.get()));
        d.init = std::move(init);
        out.push_back(std::move(d));
      }
    }
  }

  // Bounds are literals or constant names; each declared variable gets its own copy.
  static ExprPtr cloneBound(const Expr* e) {
    if (!e) return nullptr;
    if (e->kind == ExprKind::Literal) return std::make_unique<Literal>(e->pos, static_cast<const Literal*>(e)->value);
    if (e->kind == ExprKind::Name) return std::make_unique<Name>(e->pos, static_cast<const Name*>(e)->name);
    if (e->kind == ExprKind::Unary) {
      const auto* u = static_cast<const Unary*>(e);
      return std::make_unique<Unary>(e->pos, u->op, cloneBound(u->operand.get()));
    }
    failAt(e->pos, QStringLiteral("Konstante erwartet"));
  }

  ExprPtr boundExpression() {
    const Pos p = c_->peek().pos;
    if (c_->acceptSymbol("-")) return std::make_unique<Unary>(p, UnaryOp::Negate, boundExpression());
    const Token& t = c_->peek();
    if (t.kind == Token::Kind::Integer) return std::make_unique<Literal>(p, c_->next().value);
    return std::make_unique<Name>(p, identifier());
  }

  // A type: a name (Integer, string, TStringList, ...), "array [lo..hi, ...] of T"
  // or "array of T". The bounds of static arrays go to `bounds`.
  QString typeName(std::vector<std::pair<ExprPtr, ExprPtr>>* bounds) {
    if (c_->acceptWord("array")) {
      if (c_->acceptSymbol("[")) {
        do {
          ExprPtr lo = boundExpression();
          c_->expectSymbol("..");
          ExprPtr hi = boundExpression();
          if (bounds) bounds->emplace_back(std::move(lo), std::move(hi));
        } while (c_->acceptSymbol(","));
        c_->expectSymbol("]");
      }
      c_->expectWord("of");
      return QStringLiteral("array of ") + typeName(nullptr);
    }
    QString name = identifier();
    while (c_->acceptSymbol(".")) name += u'.' + identifier();
    if (c_->acceptSymbol("[")) {  // string[20]
      expression();
      c_->expectSymbol("]");
    }
    return name;
  }

  void routine() {
    Routine r;
    r.pos = c_->peek().pos;
    r.isFunction = c_->next().lower == QLatin1String("function");
    r.name = identifier();
    if (c_->acceptSymbol(".")) failAt(c_->peek().pos, QStringLiteral("Methoden von Klassen werden nicht unterstützt"));
    if (c_->acceptSymbol("(")) {
      if (!c_->isSymbol(")")) {
        do parameterGroup(r.params);
        while (c_->acceptSymbol(";"));
      }
      c_->expectSymbol(")");
    }
    if (c_->acceptSymbol(":")) {
      typeName(nullptr);
      r.isFunction = true;
    }
    c_->expectSymbol(";");
    while (c_->isWord("var") || c_->isWord("const")) {
      if (c_->isWord("var"))
        varSection(r.vars);
      else
        constSection(r.consts);
    }
    if (c_->isWord("procedure") || c_->isWord("function"))
      failAt(c_->peek().pos, QStringLiteral("Verschachtelte Routinen werden nicht unterstützt"));
    r.body = compound();
    c_->expectSymbol(";");
    program_->routines.push_back(std::move(r));
  }

  void parameterGroup(std::vector<Param>& out) {
    bool byRef = false;
    if (c_->acceptWord("var") || c_->acceptWord("out"))
      byRef = true;
    else
      c_->acceptWord("const");
    std::vector<Param> group;
    do {
      Param p;
      p.pos = c_->peek().pos;
      p.name = identifier();
      p.byRef = byRef;
      group.push_back(std::move(p));
    } while (c_->acceptSymbol(","));
    QString type;
    if (c_->acceptSymbol(":")) type = typeName(nullptr);
    ExprPtr def;
    if (c_->acceptSymbol("=")) {
      if (group.size() > 1 || byRef) failAt(c_->peek().pos, QStringLiteral("Vorgabewert hier nicht erlaubt"));
      def = expression();
    }
    for (Param& p : group) {
      p.typeName = type;
      out.push_back(std::move(p));
    }
    if (def) out.back().defaultValue = std::move(def);
  }

  // ---- statements ----

  std::unique_ptr<Block> compound() {
    auto block = std::make_unique<Block>(c_->peek().pos);
    c_->expectWord("begin");
    statementList(*block, {"end"});
    c_->expectWord("end");
    return block;
  }

  // Statements separated by ";" up to one of the closing words.
  void statementList(Block& block, std::initializer_list<const char*> closers) {
    const auto closing = [&] {
      for (const char* w : closers)
        if (c_->isWord(w)) return true;
      return c_->atEnd();
    };
    while (!closing()) {
      if (c_->acceptSymbol(";")) continue;
      block.stmts.push_back(statement());
      if (!closing()) c_->expectSymbol(";");
    }
  }

  StmtPtr statement() {
    TokenCursor::DepthGuard guard(*c_);
    const Token& t = c_->peek();
    const Pos p = t.pos;
    if (t.kind == Token::Kind::Identifier) {
      const QString& w = t.lower;
      if (w == QLatin1String("begin")) return compound();
      if (w == QLatin1String("if")) return ifStatement();
      if (w == QLatin1String("case")) return caseStatement();
      if (w == QLatin1String("for")) return forStatement();
      if (w == QLatin1String("while")) return whileStatement();
      if (w == QLatin1String("repeat")) return repeatStatement();
      if (w == QLatin1String("with")) return withStatement();
      if (w == QLatin1String("try")) return tryStatement();
      if (w == QLatin1String("raise")) {
        c_->next();
        auto r = std::make_unique<Raise>(p);
        if (!endsStatement()) r->exception = expression();
        return r;
      }
      if (w == QLatin1String("exit") && !c_->isSymbol(":=", 1)) {
        c_->next();
        auto e = std::make_unique<Exit>(p);
        if (c_->acceptSymbol("(")) {
          if (!c_->isSymbol(")")) e->value = expression();
          c_->expectSymbol(")");
        }
        return e;
      }
      if (w == QLatin1String("break") && !c_->isSymbol(":=", 1)) {
        c_->next();
        return std::make_unique<Break>(p);
      }
      if (w == QLatin1String("continue") && !c_->isSymbol(":=", 1)) {
        c_->next();
        return std::make_unique<Continue>(p);
      }
    }
    ExprPtr target = designator();
    if (c_->acceptSymbol(":=")) return std::make_unique<Assign>(p, std::move(target), expression());
    if (c_->isSymbol("=")) c_->unexpected(QStringLiteral("':='"));
    return std::make_unique<CallStmt>(p, std::move(target));
  }

  bool endsStatement() const {
    return c_->isSymbol(";") || c_->isWord("end") || c_->isWord("else") || c_->isWord("until") ||
           c_->isWord("except") || c_->isWord("finally") || c_->atEnd();
  }

  // The statement after then/else/do, or none before ";", "end", "else".
  StmtPtr optionalStatement() {
    if (c_->isSymbol(";") || c_->isWord("end") || c_->isWord("else") || c_->isWord("until") || c_->atEnd())
      return std::make_unique<Block>(c_->peek().pos);
    return statement();
  }

  StmtPtr ifStatement() {
    auto s = std::make_unique<If>(c_->next().pos);
    s->condition = expression();
    c_->expectWord("then");
    s->then = optionalStatement();
    if (c_->acceptWord("else")) s->otherwise = optionalStatement();
    return s;
  }

  StmtPtr caseStatement() {
    auto s = std::make_unique<Case>(c_->next().pos);
    s->selector = expression();
    c_->expectWord("of");
    while (!c_->isWord("else") && !c_->isWord("otherwise") && !c_->isWord("end")) {
      if (c_->atEnd()) c_->unexpected(QStringLiteral("'end'"));
      CaseBranch b;
      do {
        CaseLabel label;
        label.value = expression();
        if (c_->acceptSymbol("..")) label.high = expression();
        b.labels.push_back(std::move(label));
      } while (c_->acceptSymbol(","));
      c_->expectSymbol(":");
      b.body = optionalStatement();
      s->branches.push_back(std::move(b));
      if (!c_->acceptSymbol(";")) break;
    }
    if (c_->acceptWord("else") || c_->acceptWord("otherwise")) {
      auto block = std::make_unique<Block>(c_->peek().pos);
      statementList(*block, {"end"});
      s->otherwise = std::move(block);
    }
    c_->expectWord("end");
    return s;
  }

  StmtPtr forStatement() {
    auto s = std::make_unique<For>(c_->next().pos);
    const Pos vp = c_->peek().pos;
    s->variable = std::make_unique<Name>(vp, identifier());
    c_->expectSymbol(":=");
    s->from = expression();
    if (c_->acceptWord("downto"))
      s->down = true;
    else
      c_->expectWord("to");
    s->to = expression();
    c_->expectWord("do");
    s->body = optionalStatement();
    return s;
  }

  StmtPtr whileStatement() {
    auto s = std::make_unique<Loop>(c_->next().pos);
    s->condition = expression();
    c_->expectWord("do");
    s->body = optionalStatement();
    return s;
  }

  StmtPtr repeatStatement() {
    auto s = std::make_unique<Loop>(c_->next().pos);
    auto body = std::make_unique<Block>(c_->peek().pos);
    statementList(*body, {"until"});
    c_->expectWord("until");
    s->body = std::move(body);
    s->condition = expression();
    s->testFirst = false;
    s->until = true;
    return s;
  }

  StmtPtr withStatement() {
    auto s = std::make_unique<With>(c_->next().pos);
    s->objects = c_->expressionList([this] { return expression(); });
    c_->expectWord("do");
    s->body = optionalStatement();
    return s;
  }

  StmtPtr tryStatement() {
    auto s = std::make_unique<Try>(c_->next().pos);
    auto body = std::make_unique<Block>(c_->peek().pos);
    statementList(*body, {"except", "finally"});
    s->body = std::move(body);
    if (c_->acceptWord("finally")) {
      auto fin = std::make_unique<Block>(c_->peek().pos);
      statementList(*fin, {"end"});
      s->finallyBody = std::move(fin);
    } else {
      c_->expectWord("except");
      s->hasExcept = true;
      if (c_->isWord("on")) {
        while (c_->isWord("on")) {
          ExceptHandler h;
          h.pos = c_->next().pos;
          QString first = identifier();
          if (c_->acceptSymbol(":")) {
            h.variable = first;
            h.className = identifier();
          } else {
            h.className = first;
          }
          c_->expectWord("do");
          h.body = optionalStatement();
          s->handlers.push_back(std::move(h));
          if (!c_->acceptSymbol(";")) break;
        }
        if (c_->acceptWord("else")) {
          auto other = std::make_unique<Block>(c_->peek().pos);
          statementList(*other, {"end"});
          s->exceptBody = std::move(other);
        }
      } else {
        auto handler = std::make_unique<Block>(c_->peek().pos);
        statementList(*handler, {"end"});
        s->exceptBody = std::move(handler);
      }
    }
    c_->expectWord("end");
    return s;
  }

  // ---- expressions ----

  ExprPtr expression() {
    TokenCursor::DepthGuard guard(*c_);
    ExprPtr left = simpleExpression();
    for (;;) {
      const Pos p = c_->peek().pos;
      if (c_->acceptWord("in")) {
        left = c_->bounded(std::make_unique<Binary>(p, BinaryKind::In, std::move(left), simpleExpression()));
        continue;
      }
      if (c_->acceptWord("is")) {
        left = c_->bounded(std::make_unique<IsClass>(p, std::move(left), identifier()));
        continue;
      }
      const auto op = c_->acceptRelation();
      if (!op) return left;
      left = c_->bounded(std::make_unique<Binary>(p, *op, std::move(left), simpleExpression()));
    }
  }

  ExprPtr simpleExpression() {
    const Pos p = c_->peek().pos;
    ExprPtr left;
    if (c_->acceptSymbol("-"))
      left = c_->bounded(std::make_unique<Unary>(p, UnaryOp::Negate, term()));
    else if (c_->acceptSymbol("+"))
      left = c_->bounded(std::make_unique<Unary>(p, UnaryOp::Plus, term()));
    else
      left = term();
    for (;;) {
      const Pos q = c_->peek().pos;
      BOp op;
      if (c_->acceptSymbol("+"))
        op = BOp::Add;
      else if (c_->acceptSymbol("-"))
        op = BOp::Subtract;
      else if (c_->acceptWord("or"))
        op = BOp::Or;
      else if (c_->acceptWord("xor"))
        op = BOp::Xor;
      else
        return left;
      left = c_->bounded(std::make_unique<Binary>(q, op, std::move(left), term()));
    }
  }

  ExprPtr term() {
    ExprPtr left = factor();
    for (;;) {
      const Pos p = c_->peek().pos;
      BOp op;
      if (c_->acceptSymbol("*"))
        op = BOp::Multiply;
      else if (c_->acceptSymbol("/"))
        op = BOp::Divide;
      else if (c_->acceptWord("div"))
        op = BOp::IntDivide;
      else if (c_->acceptWord("mod"))
        op = BOp::Modulo;
      else if (c_->acceptWord("and"))
        op = BOp::And;
      else if (c_->acceptWord("shl"))
        op = BOp::Shl;
      else if (c_->acceptWord("shr"))
        op = BOp::Shr;
      else if (c_->acceptWord("as")) {
        left = c_->bounded(std::make_unique<AsClass>(p, std::move(left), identifier()));
        continue;
      } else {
        return left;
      }
      left = c_->bounded(std::make_unique<Binary>(p, op, std::move(left), factor()));
    }
  }

  ExprPtr factor() {
    TokenCursor::DepthGuard guard(*c_);
    const Token& t = c_->peek();
    const Pos p = t.pos;
    switch (t.kind) {
      case Token::Kind::Integer:
      case Token::Kind::Float:
      case Token::Kind::String: return postfix(std::make_unique<Literal>(p, c_->next().value));
      case Token::Kind::Identifier:
        if (t.lower == QLatin1String("not")) {
          c_->next();
          return std::make_unique<Unary>(p, UnaryOp::Not, factor());
        }
        if (t.lower == QLatin1String("nil")) {
          c_->next();
          return std::make_unique<Literal>(p, Value::nil());
        }
        return designator();
      case Token::Kind::Symbol:
        if (c_->acceptSymbol("(")) {
          ExprPtr inner = expression();
          c_->expectSymbol(")");
          return postfix(std::move(inner));
        }
        if (c_->acceptSymbol("[")) return arrayLiteral(p);
        if (c_->acceptSymbol("@")) return std::make_unique<AddressOf>(p, identifier());
        if (c_->acceptSymbol("-")) return std::make_unique<Unary>(p, UnaryOp::Negate, factor());
        if (c_->acceptSymbol("+")) return std::make_unique<Unary>(p, UnaryOp::Plus, factor());
        break;
      default: break;
    }
    c_->unexpected(QStringLiteral("Ausdruck"));
  }

  ExprPtr arrayLiteral(Pos p) {
    auto a = std::make_unique<ArrayLiteral>(p);
    if (!c_->isSymbol("]")) {
      do {
        ExprPtr item = expression();
        if (c_->isSymbol("..")) {
          const Pos rp = c_->next().pos;
          item = std::make_unique<Range>(rp, std::move(item), expression());
        }
        a->items.push_back(std::move(item));
      } while (c_->acceptSymbol(","));
    }
    c_->expectSymbol("]");
    return postfix(std::move(a));
  }

  ExprPtr designator() {
    const Pos p = c_->peek().pos;
    return postfix(std::make_unique<Name>(p, identifier()));
  }

  // Member access, indexes and argument lists after a primary.
  ExprPtr postfix(ExprPtr e) {
    const auto expr = [this] { return expression(); };
    for (;;) {
      const Pos p = c_->peek().pos;
      if (c_->isSymbol(".") && !c_->isSymbol(".", 1)) {
        c_->next();
        e = c_->memberAfterDot(std::move(e));
      } else if (c_->acceptSymbol("[")) {
        e = c_->indexAfterBracket(p, std::move(e), expr);
      } else if (c_->acceptSymbol("(")) {
        e = c_->callAfterParen(std::move(e), expr);
      } else if (c_->acceptSymbol("^")) {
        // Dereference: objects are references already.
      } else {
        return e;
      }
    }
  }

  std::unique_ptr<Program> program_;
  std::unique_ptr<TokenCursor> c_;
};

}  // namespace

std::unique_ptr<ast::Program> parsePascal(const QString& source) { return PascalParser(source).parse(); }

}  // namespace velmora::script
