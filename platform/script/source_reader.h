#pragma once

#include "platform/script/ast.h"
#include "platform/script/token.h"

#include <QString>

#include <initializer_list>

// Character access with row and column for the two lexers.
namespace velmora::script::detail {

class SourceReader {
 public:
  explicit SourceReader(const QString& source) : s_(source) {}

  bool atEnd() const { return i_ >= s_.size(); }
  QChar peek(qsizetype ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : QChar(); }
  QChar take() {
    const QChar c = s_[i_++];
    if (c == u'\n') {
      ++row_;
      col_ = 1;
    } else {
      ++col_;
    }
    return c;
  }
  ast::Pos pos() const { return {row_, col_}; }
  qsizetype index() const { return i_; }
  QString slice(qsizetype from) const { return s_.mid(from, i_ - from); }

  static bool isIdentStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
  static bool isIdentPart(QChar c) { return isIdentStart(c) || isDigit(c); }
  static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
  static bool isHexDigit(QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

  // Digits, an optional fraction (a '.' followed by a digit) and exponent;
  // the token is Integer unless it has a fraction or exponent.
  Token number() {
    Token t;
    t.pos = pos();
    const qsizetype from = i_;
    while (isDigit(peek())) take();
    bool isFloat = false;
    if (peek() == u'.' && isDigit(peek(1))) {
      isFloat = true;
      take();
      while (isDigit(peek())) take();
    }
    if ((peek() == u'e' || peek() == u'E') &&
        (isDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && isDigit(peek(2))))) {
      isFloat = true;
      take();
      if (peek() == u'+' || peek() == u'-') take();
      while (isDigit(peek())) take();
    }
    t.text = slice(from);
    bool ok = false;
    if (!isFloat) {
      const qlonglong v = t.text.toLongLong(&ok);
      if (ok) {
        t.kind = Token::Kind::Integer;
        t.value = Value(v);
        return t;
      }
    }
    t.kind = Token::Kind::Float;
    t.value = Value(t.text.toDouble(&ok));
    if (!ok) failAt(t.pos, QStringLiteral("Ungültige Zahl: %1").arg(t.text));
    return t;
  }

  // A hexadecimal number after its prefix.
  Token hexNumber(ast::Pos start, const QString& prefix) {
    Token t;
    t.pos = start;
    const qsizetype from = i_;
    while (isHexDigit(peek())) take();
    const QString digits = slice(from);
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, 16);
    if (!ok) failAt(start, QStringLiteral("Ungültige Zahl: %1%2").arg(prefix, digits));
    t.kind = Token::Kind::Integer;
    t.text = prefix + digits;
    t.value = Value(qlonglong(v));
    return t;
  }

  Token identifier() {
    Token t;
    t.kind = Token::Kind::Identifier;
    t.pos = pos();
    const qsizetype from = i_;
    while (isIdentPart(peek())) take();
    t.text = slice(from);
    t.lower = t.text.toLower();
    return t;
  }

  // The operator or punctuation at the reader: one of the two-character
  // symbols, else one of the single characters; anything else is an error.
  Token operatorToken(std::initializer_list<const char*> twoChar, const QString& single) {
    const ast::Pos p = pos();
    const QChar c = peek();
    QString text;
    for (const char* s : twoChar) {
      if (c == QLatin1Char(s[0]) && peek(1) == QLatin1Char(s[1])) text = QLatin1String(s);
    }
    if (text.isEmpty()) {
      if (!single.contains(c)) failAt(p, QStringLiteral("Unerwartetes Zeichen '%1'").arg(c));
      text = QString(c);
    }
    for (qsizetype i = 0; i < text.size(); ++i) take();
    return symbol(p, text);
  }

  static Token symbol(ast::Pos p, const QString& text) {
    Token t;
    t.kind = Token::Kind::Symbol;
    t.pos = p;
    t.text = text;
    t.lower = text;
    return t;
  }

 private:
  const QString& s_;
  qsizetype i_ = 0;
  int row_ = 1;
  int col_ = 1;
};

inline Token endToken(ast::Pos p) {
  Token t;
  t.kind = Token::Kind::End;
  t.pos = p;
  return t;
}

}  // namespace velmora::script::detail
