#pragma once

#include <QStringView>

// The lexical parts of SQL text that hide what they contain: string
// literals, quoted identifiers and comments. The parameter scanner of the
// database layer and the script splitter both walk SQL text with it, so that
// they agree on where a ":name", a ";" or a "SET TERM" counts.
namespace velmora::text {

enum class SqlSpanKind {
  Character,         // one character of plain SQL
  StringLiteral,     // '...', a doubled '' inside
  QuotedIdentifier,  // "...", a doubled "" inside
  LineComment,       // -- up to, not including, the line break
  BlockComment,      // /* ... */
};

struct SqlSpan {
  SqlSpanKind kind = SqlSpanKind::Character;
  qsizetype end = 0;       // index just past the span
  bool terminated = true;  // false: the quote or comment runs to the end of the text
};

// The span that begins at `i` (i < sql.size()). An unterminated quote or
// block comment ends with the text.
SqlSpan sqlSpanAt(QStringView sql, qsizetype i);

inline bool isQuoted(SqlSpanKind kind) {
  return kind == SqlSpanKind::StringLiteral || kind == SqlSpanKind::QuotedIdentifier;
}
inline bool isComment(SqlSpanKind kind) {
  return kind == SqlSpanKind::LineComment || kind == SqlSpanKind::BlockComment;
}

}  // namespace velmora::text
