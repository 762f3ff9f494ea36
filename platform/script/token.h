#pragma once

#include "platform/script/ast.h"
#include "platform/script/script_error.h"

#include <QSet>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// Tokens of both languages and the cursor the parsers walk them with.
namespace velmora::script {

struct Token {
  enum class Kind { Identifier, Integer, Float, String, Symbol, Newline, End };
  Kind kind = Kind::End;
  QString text;   // as written (identifiers, symbols); the value of a string
  QString lower;  // identifiers and symbols in lower case, for keyword tests
  Value value;    // numbers and strings
  ast::Pos pos;
};

// Splits Pascal source into tokens; comments are dropped, {$...} directives
// are collected into `directives`. Raises CompileFailure.
std::vector<Token> lexPascal(const QString& source, QStringList* directives);

// Splits Basic source into tokens: line ends and ":" become Newline tokens,
// "'" and Rem comments and a line that starts with "{$" are dropped, " _" at
// a line end joins the next line. Raises CompileFailure.
std::vector<Token> lexBasic(const QString& source, QStringList* directives);

[[noreturn]] void failAt(ast::Pos pos, const QString& message);

// A cursor over the tokens with the checks both parsers need. Nesting depth
// is limited so that hostile input cannot exhaust the stack.
class TokenCursor {
 public:
  explicit TokenCursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  const Token& peek(int ahead = 0) const;
  // A position to come back to (the Basic parser tries a reading first).
  std::size_t mark() const { return index_; }
  void reset(std::size_t mark) { index_ = mark; }
  const Token& next();
  bool atEnd() const { return peek().kind == Token::Kind::End; }

  // An identifier with that lower-case text (a keyword).
  bool isWord(const char* lowerWord, int ahead = 0) const;
  bool isSymbol(const char* symbol, int ahead = 0) const;
  bool acceptWord(const char* lowerWord);
  // = <> < <= > >= at the cursor: consumed, and its operator.
  std::optional<ops::BinaryOp> acceptRelation();
  bool acceptSymbol(const char* symbol);
  void expectWord(const char* lowerWord);
  void expectSymbol(const char* symbol);
  [[noreturn]] void unexpected(const QString& expected) const;
  // The postfix parts both languages share, each after its opening symbol
  // was accepted: ".Name", "(arguments)" and "[indexes]".
  using ExpressionParser = std::function<ast::ExprPtr()>;
  ast::ExprPtr memberAfterDot(ast::ExprPtr object);
  ast::ExprPtr callAfterParen(ast::ExprPtr callee, const ExpressionParser& expression);
  ast::ExprPtr indexAfterBracket(ast::Pos pos, ast::ExprPtr object, const ExpressionParser& expression);
  // Expressions separated by "," (at least one).
  std::vector<ast::ExprPtr> expressionList(const ExpressionParser& expression);

  // The expression, unless its tree is deeper than the limit (a chain of
  // ten thousand additions would exhaust the stack of the compiler).
  ast::ExprPtr bounded(ast::ExprPtr e) const;

  class DepthGuard {
   public:
    explicit DepthGuard(TokenCursor& cursor);
    ~DepthGuard() { --cursor_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    TokenCursor& cursor_;
  };

 private:
  std::vector<Token> tokens_;
  std::size_t index_ = 0;
  int depth_ = 0;
};

// A set of lower-case words (a language's reserved words).
QSet<QString> wordSet(std::initializer_list<const char*> words);

// The text of a token for messages: "begin", "'abc'", "Zeilenende", "Ende des Skripts".
QString describeToken(const Token& token);

}  // namespace velmora::script
