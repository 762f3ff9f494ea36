#include "platform/script/parser.h"
#include "platform/script/token.h"

// Basic: one statement a line (or several separated by ":"). Sub and
// Function blocks are routines; every other line belongs to the main block.
namespace velmora::script {

namespace {

using namespace ast;
using BOp = ops::BinaryOp;

bool isReserved(const QString& lower) {
  static const QSet<QString> words =
      wordSet({"and",    "byref", "byval", "call", "case",  "catch",   "const", "dim",      "do",    "each",   "else",
               "elseif", "empty", "end",   "exit", "false", "finally", "for",   "function", "if",    "in",     "is",
               "loop",   "mod",   "new",   "next", "not",   "nothing", "null",  "or",       "redim", "select", "set",
               "step",   "sub",   "then",  "to",   "true",  "try",     "until", "wend",     "while", "with",   "xor"});
  return words.contains(lower);
}

class BasicParser {
 public:
  explicit BasicParser(const QString& source) {
    program_ = std::make_unique<Program>();
    program_->basic = true;
    c_ = std::make_unique<TokenCursor>(lexBasic(source, &program_->directives));
  }

  std::unique_ptr<Program> parse() {
    program_->main = std::make_unique<Block>(c_->peek().pos);
    while (!c_->atEnd()) {
      if (skipNewlines()) continue;
      if (c_->isWord("option")) {
        c_->next();
        if (!c_->acceptWord("explicit")) c_->unexpected(QStringLiteral("'Explicit'"));
        program_->optionExplicit = true;
        endOfStatement();
      } else if (c_->isWord("uses") || c_->isWord("imports")) {
        c_->next();
        do {
          UnitRef u;
          u.pos = c_->peek().pos;
          u.name = c_->peek().kind == Token::Kind::String ? c_->next().value.rawString() : identifier();
          program_->uses.push_back(std::move(u));
        } while (c_->acceptSymbol(","));
        endOfStatement();
      } else if (isRoutineStart()) {
        routine();
      } else {
        program_->main->stmts.push_back(statement());
      }
    }
    return std::move(program_);
  }

 private:
  bool skipNewlines() {
    bool any = false;
    while (c_->peek().kind == Token::Kind::Newline) {
      c_->next();
      any = true;
    }
    return any;
  }

  // "End If", "End With", ...: the end of a block and of its line.
  void endBlock(const char* word) {
    c_->expectWord("end");
    c_->expectWord(word);
    endOfStatement();
  }

  void endOfStatement() {
    if (c_->atEnd()) return;
    if (c_->peek().kind != Token::Kind::Newline) c_->unexpected(QStringLiteral("Zeilenende"));
    c_->next();
  }

  QString identifier() {
    const Token& t = c_->peek();
    if (t.kind != Token::Kind::Identifier || isReserved(t.lower)) c_->unexpected(QStringLiteral("Bezeichner"));
    return c_->next().text;
  }

  bool isRoutineStart() const {
    int i = 0;
    if (c_->isWord("public") || c_->isWord("private")) i = 1;
    return c_->isWord("sub", i) || c_->isWord("function", i);
  }

  // ---- declarations ----

  void routine() {
    if (c_->isWord("public") || c_->isWord("private")) c_->next();
    Routine r;
    r.pos = c_->peek().pos;
    r.isFunction = c_->next().lower == QLatin1String("function");
    r.name = identifier();
    if (c_->acceptSymbol("(")) {
      if (!c_->isSymbol(")")) {
        do r.params.push_back(parameter());
        while (c_->acceptSymbol(","));
      }
      c_->expectSymbol(")");
    }
    if (c_->acceptWord("as")) typeName();
    endOfStatement();
    r.body = std::make_unique<Block>(c_->peek().pos);
    const char* kind = r.isFunction ? "function" : "sub";
    routineConsts_ = &r.consts;
    blockUntil(*r.body, [&] { return c_->isWord("end") && c_->isWord(kind, 1); });
    routineConsts_ = nullptr;
    endBlock(kind);
    program_->routines.push_back(std::move(r));
  }

  Param parameter() {
    Param p;
    c_->acceptWord("optional");
    if (c_->acceptWord("byref"))
      p.byRef = true;
    else
      c_->acceptWord("byval");
    p.pos = c_->peek().pos;
    p.name = identifier();
    if (c_->acceptSymbol("(")) c_->expectSymbol(")");
    if (c_->acceptWord("as")) p.typeName = typeName();
    if (c_->acceptSymbol("=")) p.defaultValue = expression();
    return p;
  }

  QString typeName() {
    c_->acceptWord("new");
    QString name = identifier();
    while (c_->acceptSymbol(".")) name += u'.' + identifier();
    return name;
  }

  // Dim a, b(5), c As Integer, d As New TStringList; Private and Public
  // declare like Dim.
  StmtPtr dimStatement() {
    auto d = std::make_unique<Dim>(c_->peek().pos);
    const QString word = c_->next().lower;
    if (word == QLatin1String("private") || word == QLatin1String("public")) c_->acceptWord("dim");
    d->redim = word == QLatin1String("redim");
    if (d->redim && c_->acceptWord("preserve")) d->preserve = true;
    do {
      VarDecl v;
      v.pos = c_->peek().pos;
      v.name = identifier();
      if (c_->acceptSymbol("(")) {
        if (!c_->isSymbol(")")) {
          do v.bounds.emplace_back(nullptr, expression());
          while (c_->acceptSymbol(","));
        }
        c_->expectSymbol(")");
        if (v.bounds.empty()) v.typeName = QStringLiteral("array");
      }
      if (c_->acceptWord("as")) {
        v.newObject = c_->isWord("new");
        v.typeName = typeName();
      }
      if (c_->acceptSymbol("=")) v.init = expression();
      d->vars.push_back(std::move(v));
    } while (c_->acceptSymbol(","));
    if (d->redim && d->vars.size() > 0)
      for (const VarDecl& v : d->vars)
        if (v.bounds.empty()) failAt(v.pos, QStringLiteral("ReDim braucht Feldgrenzen"));
    endOfStatement();
    return d;
  }

  // ---- statements ----

  template <typename Closing>
  void blockUntil(Block& block, Closing closing) {
    for (;;) {
      if (skipNewlines()) continue;
      if (c_->atEnd()) c_->unexpected(QStringLiteral("Blockende"));
      if (closing()) return;
      if (isRoutineStart()) failAt(c_->peek().pos, QStringLiteral("Verschachtelte Routinen werden nicht unterstützt"));
      block.stmts.push_back(statement());
    }
  }

  std::unique_ptr<Block> blockUntilWords(std::initializer_list<std::pair<const char*, const char*>> closers) {
    auto block = std::make_unique<Block>(c_->peek().pos);
    blockUntil(*block, [&] {
      for (const auto& [a, b] : closers) {
        if (c_->isWord(a) && (!b || c_->isWord(b, 1))) return true;
      }
      return false;
    });
    return block;
  }

  StmtPtr statement() {
    TokenCursor::DepthGuard guard(*c_);
    const Token& t = c_->peek();
    if (t.kind == Token::Kind::Identifier) {
      const QString w = t.lower;
      if (w == QLatin1String("if")) return ifStatement();
      if (w == QLatin1String("for")) return c_->isWord("each", 1) ? forEachStatement() : forStatement();
      if (w == QLatin1String("do")) return doStatement();
      if (w == QLatin1String("while")) return whileStatement();
      if (w == QLatin1String("select")) return selectStatement();
      if (w == QLatin1String("with")) return withStatement();
      if (w == QLatin1String("try")) return tryStatement();
      if (w == QLatin1String("dim") || w == QLatin1String("redim") || w == QLatin1String("private") ||
          w == QLatin1String("public"))
        return dimStatement();
      if (w == QLatin1String("const")) return constStatement();
    }
    if (StmtPtr s = keywordStatement()) {
      endOfStatement();
      return s;
    }
    StmtPtr s = simpleStatement();
    endOfStatement();
    return s;
  }

  // An assignment, a call with arguments in parentheses, or a call whose
  // arguments follow without parentheses ("MsgBox "Hallo", 0").
  StmtPtr simpleStatement() {
    const Pos p = c_->peek().pos;
    const std::size_t start = c_->mark();
    ExprPtr target = postfixExpression();
    if (c_->acceptSymbol("=")) return std::make_unique<Assign>(p, std::move(target), expression());
    if (c_->peek().kind == Token::Kind::Newline || c_->atEnd() || c_->isWord("else")) {
      return std::make_unique<CallStmt>(p, std::move(target));
    }
    // Arguments without parentheses follow; a parenthesis right after the
    // name belongs to the first of them ("Print (a > b) & s").
    if (target->kind == ExprKind::Call) {
      c_->reset(start);
      stopBeforeArguments_ = true;
      target = postfixExpression();
      stopBeforeArguments_ = false;
    }
    auto call = std::make_unique<Call>(p, std::move(target));
    call->args = c_->expressionList([this] { return expression(); });
    return std::make_unique<CallStmt>(p, std::move(call));
  }

  StmtPtr constStatement() {
    const Pos p = c_->next().pos;
    do {
      ConstDecl d;
      d.pos = c_->peek().pos;
      d.name = identifier();
      if (c_->acceptWord("as")) typeName();
      c_->expectSymbol("=");
      d.value = expression();
      pendingConsts_.push_back(std::move(d));
    } while (c_->acceptSymbol(","));
    endOfStatement();
    // Constants are declarations: hand them to the routine or program.
    auto block = std::make_unique<Block>(p);
    std::vector<ConstDecl>& target = routineConsts_ ? *routineConsts_ : program_->consts;
    for (ConstDecl& d : pendingConsts_) target.push_back(std::move(d));
    pendingConsts_.clear();
    return block;
  }

  StmtPtr ifStatement() {
    auto s = std::make_unique<If>(c_->next().pos);
    s->condition = expression();
    c_->expectWord("then");
    if (c_->peek().kind != Token::Kind::Newline && !c_->atEnd()) {
      // Single-line If: If a Then b [Else c]
      auto thenBlock = std::make_unique<Block>(c_->peek().pos);
      thenBlock->stmts.push_back(inlineStatement());
      s->then = std::move(thenBlock);
      if (c_->acceptWord("else")) {
        auto elseBlock = std::make_unique<Block>(c_->peek().pos);
        elseBlock->stmts.push_back(inlineStatement());
        s->otherwise = std::move(elseBlock);
      }
      endOfStatement();
      return s;
    }
    endOfStatement();
    s->then = blockUntilWords({{"elseif", nullptr}, {"else", nullptr}, {"end", "if"}});
    If* last = s.get();
    int elseIfs = 0;
    while (c_->isWord("elseif")) {
      if (++elseIfs > 400) failAt(c_->peek().pos, QStringLiteral("Zu viele ElseIf-Zweige"));
      auto elseIf = std::make_unique<If>(c_->next().pos);
      elseIf->condition = expression();
      c_->expectWord("then");
      endOfStatement();
      elseIf->then = blockUntilWords({{"elseif", nullptr}, {"else", nullptr}, {"end", "if"}});
      If* next = elseIf.get();
      last->otherwise = std::move(elseIf);
      last = next;
    }
    if (c_->acceptWord("else")) {
      endOfStatement();
      last->otherwise = blockUntilWords({{"end", "if"}});
    }
    endBlock("if");
    return s;
  }

  // Exit, Return, Raise/Throw, Call and Set, without their line end (a
  // single-line If has them before Else); nullptr for any other statement.
  StmtPtr keywordStatement() {
    const Pos p = c_->peek().pos;
    const auto valueFollows = [this] {
      return c_->peek().kind != Token::Kind::Newline && !c_->atEnd() && !c_->isWord("else");
    };
    if (c_->acceptWord("exit")) {
      if (c_->acceptWord("sub") || c_->acceptWord("function")) return std::make_unique<Exit>(p);
      if (c_->acceptWord("for") || c_->acceptWord("do") || c_->acceptWord("while")) return std::make_unique<Break>(p);
      c_->unexpected(QStringLiteral("'Sub', 'Function', 'For' oder 'Do'"));
    }
    if (c_->acceptWord("set")) {
      ExprPtr target = postfixExpression();
      c_->expectSymbol("=");
      return std::make_unique<Assign>(p, std::move(target), expression());
    }
    if (c_->acceptWord("call")) return std::make_unique<CallStmt>(p, postfixExpression());
    if (c_->acceptWord("return")) {
      auto e = std::make_unique<Exit>(p);
      if (valueFollows()) e->value = expression();
      return e;
    }
    if (c_->acceptWord("raise") || c_->acceptWord("throw")) {
      auto r = std::make_unique<Raise>(p);
      if (valueFollows()) r->exception = expression();
      return r;
    }
    return nullptr;
  }

  // A statement inside a single-line If (ends before Else or the line end).
  StmtPtr inlineStatement() {
    if (StmtPtr s = keywordStatement()) return s;
    return simpleStatement();
  }

  StmtPtr forStatement() {
    auto s = std::make_unique<For>(c_->next().pos);
    const Pos vp = c_->peek().pos;
    s->variable = std::make_unique<Name>(vp, identifier());
    c_->expectSymbol("=");
    s->from = expression();
    c_->expectWord("to");
    s->to = expression();
    if (c_->acceptWord("step")) s->step = expression();
    endOfStatement();
    s->body = blockUntilWords({{"next", nullptr}});
    c_->expectWord("next");
    if (c_->peek().kind == Token::Kind::Identifier) identifier();
    endOfStatement();
    return s;
  }

  StmtPtr forEachStatement() {
    auto s = std::make_unique<ForEach>(c_->next().pos);
    c_->expectWord("each");
    const Pos vp = c_->peek().pos;
    s->variable = std::make_unique<Name>(vp, identifier());
    c_->expectWord("in");
    s->collection = expression();
    endOfStatement();
    s->body = blockUntilWords({{"next", nullptr}});
    c_->expectWord("next");
    if (c_->peek().kind == Token::Kind::Identifier) identifier();
    endOfStatement();
    return s;
  }

  // Do [While|Until c] ... Loop [While|Until c]
  StmtPtr doStatement() {
    auto s = std::make_unique<Loop>(c_->next().pos);
    if (c_->isWord("while") || c_->isWord("until")) {
      s->until = c_->next().lower == QLatin1String("until");
      s->condition = expression();
    }
    endOfStatement();
    s->body = blockUntilWords({{"loop", nullptr}});
    c_->expectWord("loop");
    if (c_->isWord("while") || c_->isWord("until")) {
      if (s->condition) failAt(c_->peek().pos, QStringLiteral("Die Schleife hat schon eine Bedingung"));
      s->until = c_->next().lower == QLatin1String("until");
      s->condition = expression();
      s->testFirst = false;
    }
    endOfStatement();
    return s;
  }

  StmtPtr whileStatement() {
    auto s = std::make_unique<Loop>(c_->next().pos);
    s->condition = expression();
    endOfStatement();
    s->body = blockUntilWords({{"wend", nullptr}, {"end", "while"}});
    if (!c_->acceptWord("wend")) {
      c_->expectWord("end");
      c_->expectWord("while");
    }
    endOfStatement();
    return s;
  }

  StmtPtr selectStatement() {
    auto s = std::make_unique<Case>(c_->next().pos);
    c_->expectWord("case");
    s->selector = expression();
    endOfStatement();
    skipNewlines();
    while (c_->isWord("case")) {
      c_->next();
      if (c_->acceptWord("else")) {
        endOfStatement();
        s->otherwise = blockUntilWords({{"end", "select"}});
        break;
      }
      CaseBranch b;
      do b.labels.push_back(caseLabel());
      while (c_->acceptSymbol(","));
      endOfStatement();
      b.body = blockUntilWords({{"case", nullptr}, {"end", "select"}});
      s->branches.push_back(std::move(b));
    }
    endBlock("select");
    return s;
  }

  CaseLabel caseLabel() {
    CaseLabel label;
    if (c_->acceptWord("is")) {
      const auto op = c_->acceptRelation();
      if (!op) c_->unexpected(QStringLiteral("Vergleichsoperator"));
      label.relation = *op;
      label.isRelation = true;
      label.value = additive();
      return label;
    }
    label.value = expression();
    if (c_->acceptWord("to")) label.high = expression();
    return label;
  }

  StmtPtr withStatement() {
    auto s = std::make_unique<With>(c_->next().pos);
    s->objects.push_back(expression());
    endOfStatement();
    s->body = blockUntilWords({{"end", "with"}});
    endBlock("with");
    return s;
  }

  // Try ... [Catch [e [As EClass]] ...]... [Finally ...] End Try
  StmtPtr tryStatement() {
    const Pos p = c_->next().pos;
    endOfStatement();
    auto body = blockUntilWords({{"catch", nullptr}, {"finally", nullptr}, {"end", "try"}});
    std::vector<ExceptHandler> handlers;
    while (c_->isWord("catch")) {
      ExceptHandler h;
      h.pos = c_->next().pos;
      if (c_->peek().kind == Token::Kind::Identifier) {
        h.variable = identifier();
        if (c_->acceptWord("as")) h.className = identifier();
      }
      endOfStatement();
      h.body = blockUntilWords({{"catch", nullptr}, {"finally", nullptr}, {"end", "try"}});
      handlers.push_back(std::move(h));
    }
    std::unique_ptr<Block> finallyBody;
    if (c_->acceptWord("finally")) {
      endOfStatement();
      finallyBody = blockUntilWords({{"end", "try"}});
    }
    endBlock("try");
    // Catch and Finally together: the handlers inside, the Finally around them.
    auto inner = std::make_unique<Try>(p);
    inner->body = std::move(body);
    if (!handlers.empty()) {
      inner->hasExcept = true;
      inner->handlers = std::move(handlers);
    }
    if (!finallyBody) return inner;
    if (!inner->hasExcept) {
      inner->finallyBody = std::move(finallyBody);
      return inner;
    }
    auto outer = std::make_unique<Try>(p);
    auto wrapped = std::make_unique<Block>(p);
    wrapped->stmts.push_back(std::move(inner));
    outer->body = std::move(wrapped);
    outer->finallyBody = std::move(finallyBody);
    return outer;
  }

  // ---- expressions (lowest precedence first) ----

  ExprPtr expression() {
    TokenCursor::DepthGuard guard(*c_);
    return xorExpression();
  }

  // One level of left-associative operators, written as words (And, Mod)
  // or symbols (+, &).
  template <typename Next>
  ExprPtr leftAssoc(Next next, std::initializer_list<std::pair<const char*, BOp>> operators) {
    ExprPtr left = (this->*next)();
    for (;;) {
      const Pos p = c_->peek().pos;
      const auto match = std::find_if(operators.begin(), operators.end(), [this](const auto& entry) {
        return c_->isWord(entry.first) || c_->isSymbol(entry.first);
      });
      if (match == operators.end()) return left;
      c_->next();
      left = c_->bounded(std::make_unique<Binary>(p, match->second, std::move(left), (this->*next)()));
    }
  }

  ExprPtr xorExpression() { return leftAssoc(&BasicParser::orExpression, {{"xor", BOp::Xor}}); }
  ExprPtr orExpression() { return leftAssoc(&BasicParser::andExpression, {{"or", BOp::Or}}); }
  ExprPtr andExpression() { return leftAssoc(&BasicParser::notExpression, {{"and", BOp::And}}); }

  ExprPtr notExpression() {
    const Pos p = c_->peek().pos;
    if (c_->acceptWord("not")) {
      TokenCursor::DepthGuard guard(*c_);
      return std::make_unique<Unary>(p, UnaryOp::Not, notExpression());
    }
    return comparison();
  }

  ExprPtr comparison() {
    ExprPtr left = concatenation();
    for (;;) {
      const Pos p = c_->peek().pos;
      if (const auto op = c_->acceptRelation()) {
        left = c_->bounded(std::make_unique<Binary>(p, *op, std::move(left), concatenation()));
      } else if (c_->acceptWord("is")) {
        left = c_->bounded(std::make_unique<Binary>(p, BinaryKind::Same, std::move(left), concatenation()));
      } else {
        return left;
      }
    }
  }

  ExprPtr concatenation() { return leftAssoc(&BasicParser::additive, {{"&", BOp::Concat}}); }
  ExprPtr additive() { return leftAssoc(&BasicParser::modulo, {{"+", BOp::Add}, {"-", BOp::Subtract}}); }
  ExprPtr modulo() { return leftAssoc(&BasicParser::intDivision, {{"mod", BOp::Modulo}}); }
  ExprPtr intDivision() { return leftAssoc(&BasicParser::multiplicative, {{"\\", BOp::IntDivide}}); }
  ExprPtr multiplicative() { return leftAssoc(&BasicParser::unary, {{"*", BOp::Multiply}, {"/", BOp::Divide}}); }

  ExprPtr unary() {
    TokenCursor::DepthGuard guard(*c_);
    const Pos p = c_->peek().pos;
    if (c_->acceptSymbol("-")) return std::make_unique<Unary>(p, UnaryOp::Negate, unary());
    if (c_->acceptSymbol("+")) return std::make_unique<Unary>(p, UnaryOp::Plus, unary());
    return exponent();
  }

  ExprPtr exponent() { return leftAssoc(&BasicParser::postfixExpression, {{"^", BOp::Power}}); }

  ExprPtr postfixExpression() { return postfix(primary()); }

  ExprPtr primary() {
    TokenCursor::DepthGuard guard(*c_);
    const Token& t = c_->peek();
    const Pos p = t.pos;
    switch (t.kind) {
      case Token::Kind::Integer:
      case Token::Kind::Float:
      case Token::Kind::String: return std::make_unique<Literal>(p, c_->next().value);
      case Token::Kind::Identifier: {
        const QString w = t.lower;
        if (w == QLatin1String("true") || w == QLatin1String("false")) {
          c_->next();
          return std::make_unique<Literal>(p, Value(w == QLatin1String("true")));
        }
        if (w == QLatin1String("nothing")) {
          c_->next();
          return std::make_unique<Literal>(p, Value::nil());
        }
        if (w == QLatin1String("null")) {
          c_->next();
          return std::make_unique<Literal>(p, Value::null());
        }
        if (w == QLatin1String("empty")) {
          c_->next();
          return std::make_unique<Literal>(p, Value());
        }
        if (w == QLatin1String("new")) {
          c_->next();
          auto n = std::make_unique<New>(p, identifier());
          if (c_->acceptSymbol("(")) {
            if (!c_->isSymbol(")")) n->args = c_->expressionList([this] { return expression(); });
            c_->expectSymbol(")");
          }
          return n;
        }
        return std::make_unique<Name>(p, identifier());
      }
      case Token::Kind::Symbol:
        if (c_->acceptSymbol("(")) {
          ExprPtr inner = expression();
          c_->expectSymbol(")");
          return inner;
        }
        // ".Name" inside With: a member of the With object.
        if (c_->acceptSymbol(".")) return c_->memberAfterDot(nullptr);
        if (c_->acceptSymbol("[")) {
          auto a = std::make_unique<ArrayLiteral>(p);
          if (!c_->isSymbol("]")) a->items = c_->expressionList([this] { return expression(); });
          c_->expectSymbol("]");
          return a;
        }
        break;
      default: break;
    }
    c_->unexpected(QStringLiteral("Ausdruck"));
  }

  ExprPtr postfix(ExprPtr e) {
    const auto expr = [this] { return expression(); };
    for (;;) {
      const Pos p = c_->peek().pos;
      if (c_->acceptSymbol(".")) {
        e = c_->memberAfterDot(std::move(e));
      } else if (c_->isSymbol("(") && stopBeforeArguments_ && endsWithArguments()) {
        return e;
      } else if (c_->acceptSymbol("(")) {
        e = c_->callAfterParen(std::move(e), expr);
      } else if (c_->acceptSymbol("[")) {
        e = c_->indexAfterBracket(p, std::move(e), expr);
      } else {
        return e;
      }
    }
  }

  // True when a parenthesised list at the cursor is the last part of the
  // callee and more follows on the line: then it is an argument expression.
  bool endsWithArguments() {
    const std::size_t at = c_->mark();
    int depth = 0;
    do {
      if (c_->isSymbol("("))
        ++depth;
      else if (c_->isSymbol(")"))
        --depth;
      if (c_->peek().kind == Token::Kind::Newline || c_->atEnd()) break;
      c_->next();
    } while (depth > 0);
    const bool last = !c_->isSymbol(".") && !c_->isSymbol("(") && c_->peek().kind != Token::Kind::Newline &&
                      !c_->atEnd() && !c_->isSymbol("=");
    c_->reset(at);
    return last;
  }

  std::unique_ptr<Program> program_;
  std::unique_ptr<TokenCursor> c_;
  std::vector<ConstDecl> pendingConsts_;
  std::vector<ConstDecl>* routineConsts_ = nullptr;
  bool stopBeforeArguments_ = false;  // the consts of the routine being parsed
};

}  // namespace

std::unique_ptr<ast::Program> parseBasic(const QString& source) { return BasicParser(source).parse(); }

}  // namespace velmora::script
