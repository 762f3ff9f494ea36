#include "platform/script/source_reader.h"
#include "platform/script/token.h"

namespace velmora::script {

namespace {

using detail::SourceReader;

Token stringLiteral(SourceReader& r) {
  Token t;
  t.kind = Token::Kind::String;
  t.pos = r.pos();
  r.take();
  QString value;
  for (;;) {
    if (r.atEnd() || r.peek() == u'\n') failAt(t.pos, QStringLiteral("Nicht abgeschlossene Zeichenkette"));
    const QChar c = r.take();
    if (c == u'"') {
      if (r.peek() != u'"') break;
      r.take();
    }
    value += c;
  }
  t.value = Value(value);
  t.text = value;
  return t;
}

void skipToLineEnd(SourceReader& r) {
  while (!r.atEnd() && r.peek() != u'\n') r.take();
}

void pushNewline(std::vector<Token>& tokens, ast::Pos p) {
  if (tokens.empty() || tokens.back().kind == Token::Kind::Newline) return;
  Token t;
  t.kind = Token::Kind::Newline;
  t.pos = p;
  tokens.push_back(t);
}

}  // namespace

std::vector<Token> lexBasic(const QString& source, QStringList* directives) {
  std::vector<Token> tokens;
  SourceReader r(source);
  bool lineStart = true;
  while (!r.atEnd()) {
    const QChar c = r.peek();
    const ast::Pos p = r.pos();
    if (c == u'\n' || c == u':') {
      r.take();
      pushNewline(tokens, p);
      lineStart = c == u'\n';
      continue;
    }
    if (c.isSpace() || c == QChar(0xFEFF)) {
      r.take();
      continue;
    }
    if (lineStart && c == u'{' && r.peek(1) == u'$') {
      // A {$LIB ...} line of a shared source: a directive, not Basic code.
      r.take();
      r.take();
      const qsizetype from = r.index();
      skipToLineEnd(r);
      QString text = r.slice(from).trimmed();
      if (text.endsWith(u'}')) text.chop(1);
      if (directives) directives->append(text);
      continue;
    }
    lineStart = false;
    if (c == u'\'') {
      skipToLineEnd(r);
      continue;
    }
    if (c == u'_' && !SourceReader::isIdentPart(r.peek(1))) {
      // " _" at the end of a line continues the statement on the next line.
      qsizetype ahead = 1;
      while (r.peek(ahead) == u' ' || r.peek(ahead) == u'\t' || r.peek(ahead) == u'\r') ++ahead;
      if (r.peek(ahead) == u'\n' || r.peek(ahead).isNull()) {
        for (qsizetype i = 0; i <= ahead && !r.atEnd(); ++i) r.take();
        continue;
      }
    }
    if (SourceReader::isIdentStart(c)) {
      Token t = r.identifier();
      if (t.lower == QLatin1String("rem")) {
        skipToLineEnd(r);
        continue;
      }
      tokens.push_back(std::move(t));
    } else if (SourceReader::isDigit(c) || (c == u'.' && SourceReader::isDigit(r.peek(1)))) {
      if (c == u'.') {
        // ".5": read as "0.5".
        Token t = r.number();
        t.pos = p;
        tokens.push_back(std::move(t));
      } else {
        tokens.push_back(r.number());
      }
    } else if (c == u'&' && (r.peek(1) == u'H' || r.peek(1) == u'h') && SourceReader::isHexDigit(r.peek(2))) {
      r.take();
      r.take();
      tokens.push_back(r.hexNumber(p, QStringLiteral("&H")));
    } else if (c == u'"') {
      tokens.push_back(stringLiteral(r));
    } else {
      static const QString single = QStringLiteral("+-*/\\^&=<>(),.[]");
      tokens.push_back(r.operatorToken({"<=", ">=", "<>"}, single));
    }
  }
  pushNewline(tokens, r.pos());
  tokens.push_back(detail::endToken(r.pos()));
  return tokens;
}

}  // namespace velmora::script
