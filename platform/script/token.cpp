#include "platform/script/token.h"

namespace velmora::script {

namespace {

constexpr int kMaxNesting = 200;
constexpr int kMaxExpressionDepth = 400;

}  // namespace

void failAt(ast::Pos pos, const QString& message) { throw CompileFailure(CompileError{message, pos.row, pos.col}); }

const Token& TokenCursor::peek(int ahead) const {
  const std::size_t i = index_ + std::size_t(ahead);
  return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

const Token& TokenCursor::next() {
  const Token& t = peek();
  if (index_ + 1 < tokens_.size()) ++index_;
  return t;
}

bool TokenCursor::isWord(const char* lowerWord, int ahead) const {
  const Token& t = peek(ahead);
  return t.kind == Token::Kind::Identifier && t.lower == QLatin1String(lowerWord);
}

bool TokenCursor::isSymbol(const char* symbol, int ahead) const {
  const Token& t = peek(ahead);
  return t.kind == Token::Kind::Symbol && t.text == QLatin1String(symbol);
}

bool TokenCursor::acceptWord(const char* lowerWord) {
  if (!isWord(lowerWord)) return false;
  next();
  return true;
}

bool TokenCursor::acceptSymbol(const char* symbol) {
  if (!isSymbol(symbol)) return false;
  next();
  return true;
}

std::optional<ops::BinaryOp> TokenCursor::acceptRelation() {
  static const std::pair<const char*, ops::BinaryOp> relations[] = {
      {"=", ops::BinaryOp::Equal},      {"<>", ops::BinaryOp::NotEqual}, {"<", ops::BinaryOp::Less},
      {"<=", ops::BinaryOp::LessEqual}, {">", ops::BinaryOp::Greater},   {">=", ops::BinaryOp::GreaterEqual},
  };
  for (const auto& [symbol, op] : relations)
    if (acceptSymbol(symbol)) return op;
  return std::nullopt;
}

QSet<QString> wordSet(std::initializer_list<const char*> words) {
  QSet<QString> set;
  for (const char* w : words) set.insert(QString::fromLatin1(w));
  return set;
}

void TokenCursor::expectWord(const char* lowerWord) {
  if (!acceptWord(lowerWord)) unexpected(QStringLiteral("'%1'").arg(QLatin1String(lowerWord)));
}

void TokenCursor::expectSymbol(const char* symbol) {
  if (!acceptSymbol(symbol)) unexpected(QStringLiteral("'%1'").arg(QLatin1String(symbol)));
}

void TokenCursor::unexpected(const QString& expected) const {
  failAt(peek().pos, QStringLiteral("%1 erwartet, aber %2 gefunden").arg(expected, describeToken(peek())));
}

ast::ExprPtr TokenCursor::memberAfterDot(ast::ExprPtr object) {
  const Token& n = peek();
  if (n.kind != Token::Kind::Identifier) unexpected(QStringLiteral("Bezeichner"));
  const ast::Pos namePos = n.pos;
  return bounded(std::make_unique<ast::Member>(namePos, std::move(object), next().text));
}

ast::ExprPtr TokenCursor::callAfterParen(ast::ExprPtr callee, const ExpressionParser& expression) {
  const ast::Pos calleePos = callee->pos;
  auto call = std::make_unique<ast::Call>(calleePos, std::move(callee));
  if (!isSymbol(")")) call->args = expressionList(expression);
  expectSymbol(")");
  return bounded(std::move(call));
}

ast::ExprPtr TokenCursor::indexAfterBracket(ast::Pos pos, ast::ExprPtr object, const ExpressionParser& expression) {
  auto index = std::make_unique<ast::Index>(pos, std::move(object));
  index->indexes = expressionList(expression);
  expectSymbol("]");
  return bounded(std::move(index));
}

std::vector<ast::ExprPtr> TokenCursor::expressionList(const ExpressionParser& expression) {
  std::vector<ast::ExprPtr> list;
  do list.push_back(expression());
  while (acceptSymbol(","));
  return list;
}

ast::ExprPtr TokenCursor::bounded(ast::ExprPtr e) const {
  if (e->depth > kMaxExpressionDepth) failAt(e->pos, QStringLiteral("Der Ausdruck ist zu tief verschachtelt"));
  return e;
}

TokenCursor::DepthGuard::DepthGuard(TokenCursor& cursor) : cursor_(cursor) {
  if (++cursor_.depth_ > kMaxNesting) {
    --cursor_.depth_;
    failAt(cursor_.peek().pos, QStringLiteral("Zu tief verschachtelt"));
  }
}

QString describeToken(const Token& token) {
  switch (token.kind) {
    case Token::Kind::End: return QStringLiteral("Ende des Skripts");
    case Token::Kind::Newline: return QStringLiteral("Zeilenende");
    case Token::Kind::String: return QStringLiteral("'%1'").arg(token.value.rawString());
    default: return QStringLiteral("'%1'").arg(token.text);
  }
}

}  // namespace velmora::script
