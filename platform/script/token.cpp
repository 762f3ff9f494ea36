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

void TokenCursor::expectWord(const char* lowerWord) {
  if (!acceptWord(lowerWord)) unexpected(QStringLiteral("'%1'").arg(QLatin1String(lowerWord)));
}

void TokenCursor::expectSymbol(const char* symbol) {
  if (!acceptSymbol(symbol)) unexpected(QStringLiteral("'%1'").arg(QLatin1String(symbol)));
}

void TokenCursor::unexpected(const QString& expected) const {
  failAt(peek().pos, QStringLiteral("%1 erwartet, aber %2 gefunden").arg(expected, describeToken(peek())));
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
    case Token::Kind::End:
      return QStringLiteral("Ende des Skripts");
    case Token::Kind::Newline:
      return QStringLiteral("Zeilenende");
    case Token::Kind::String:
      return QStringLiteral("'%1'").arg(token.value.rawString());
    default:
      return QStringLiteral("'%1'").arg(token.text);
  }
}

}  // namespace velmora::script
