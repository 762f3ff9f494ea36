#include "platform/script/source_reader.h"
#include "platform/script/token.h"

namespace velmora::script {

namespace {

using detail::SourceReader;

// '...' pieces and #nn characters written next to each other are one string.
Token stringLiteral(SourceReader& r) {
  Token t;
  t.kind = Token::Kind::String;
  t.pos = r.pos();
  QString value;
  for (;;) {
    if (r.peek() == u'\'') {
      const ast::Pos start = r.pos();
      r.take();
      for (;;) {
        if (r.atEnd() || r.peek() == u'\n') failAt(start, QStringLiteral("Nicht abgeschlossene Zeichenkette"));
        const QChar c = r.take();
        if (c == u'\'') {
          if (r.peek() != u'\'') break;
          r.take();
        }
        value += c;
      }
    } else if (r.peek() == u'#') {
      const ast::Pos start = r.pos();
      r.take();
      uint code = 0;
      bool ok = false;
      if (r.peek() == u'$') {
        r.take();
        const qsizetype from = r.index();
        while (SourceReader::isHexDigit(r.peek())) r.take();
        code = r.slice(from).toUInt(&ok, 16);
      } else {
        const qsizetype from = r.index();
        while (SourceReader::isDigit(r.peek())) r.take();
        code = r.slice(from).toUInt(&ok, 10);
      }
      if (!ok || code > 0xFFFF) failAt(start, QStringLiteral("Ungültiges Zeichen nach '#'"));
      value += QChar(char16_t(code));
    } else {
      break;
    }
  }
  t.value = Value(value);
  t.text = value;
  return t;
}

// Skips a comment that starts at the reader; true when there was one.
bool skipComment(SourceReader& r, QStringList* directives) {
  const ast::Pos start = r.pos();
  if (r.peek() == u'/' && r.peek(1) == u'/') {
    while (!r.atEnd() && r.peek() != u'\n') r.take();
    return true;
  }
  if (r.peek() == u'{') {
    r.take();
    const bool directive = r.peek() == u'$';
    const qsizetype from = r.index() + (directive ? 1 : 0);
    while (!r.atEnd() && r.peek() != u'}') r.take();
    if (r.atEnd()) failAt(start, QStringLiteral("Nicht abgeschlossener Kommentar"));
    if (directive && directives) directives->append(r.slice(from));
    r.take();
    return true;
  }
  if (r.peek() == u'(' && r.peek(1) == u'*') {
    r.take();
    r.take();
    while (!r.atEnd() && !(r.peek() == u'*' && r.peek(1) == u')')) r.take();
    if (r.atEnd()) failAt(start, QStringLiteral("Nicht abgeschlossener Kommentar"));
    r.take();
    r.take();
    return true;
  }
  return false;
}

}  // namespace

std::vector<Token> lexPascal(const QString& source, QStringList* directives) {
  std::vector<Token> tokens;
  SourceReader r(source);
  while (true) {
    while (!r.atEnd() && (r.peek().isSpace() || r.peek() == QChar(0xFEFF))) r.take();
    if (r.atEnd()) break;
    if (skipComment(r, directives)) continue;
    const QChar c = r.peek();
    const ast::Pos p = r.pos();
    if (SourceReader::isIdentStart(c)) {
      tokens.push_back(r.identifier());
    } else if (SourceReader::isDigit(c)) {
      tokens.push_back(r.number());
    } else if (c == u'$') {
      r.take();
      if (!SourceReader::isHexDigit(r.peek())) failAt(p, QStringLiteral("Ungültige Zahl: $"));
      tokens.push_back(r.hexNumber(p, QStringLiteral("$")));
    } else if (c == u'\'' || c == u'#') {
      tokens.push_back(stringLiteral(r));
    } else {
      static const QString single = QStringLiteral("+-*/=<>()[],;:.@^");
      tokens.push_back(r.operatorToken({":=", "<=", ">=", "<>", ".."}, single));
    }
  }
  tokens.push_back(detail::endToken(r.pos()));
  return tokens;
}

}  // namespace velmora::script
