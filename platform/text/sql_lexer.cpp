#include "platform/text/sql_lexer.h"

namespace velmora::text {

namespace {

SqlSpan quoted(QStringView sql, qsizetype i, SqlSpanKind kind) {
  const QChar quote = sql[i];
  const qsizetype n = sql.size();
  for (qsizetype j = i + 1; j < n; ++j) {
    if (sql[j] != quote) continue;
    if (j + 1 < n && sql[j + 1] == quote) {  // doubled quote inside
      ++j;
      continue;
    }
    return {kind, j + 1, true};
  }
  return {kind, n, false};
}

}  // namespace

SqlSpan sqlSpanAt(QStringView sql, qsizetype i) {
  const qsizetype n = sql.size();
  const QChar c = sql[i];
  if (c == u'\'') return quoted(sql, i, SqlSpanKind::StringLiteral);
  if (c == u'"') return quoted(sql, i, SqlSpanKind::QuotedIdentifier);
  if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
    const qsizetype end = sql.indexOf(u'\n', i);
    return {SqlSpanKind::LineComment, end < 0 ? n : end, true};
  }
  if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
    const qsizetype end = sql.indexOf(u"*/", i + 2);
    if (end < 0) return {SqlSpanKind::BlockComment, n, false};
    return {SqlSpanKind::BlockComment, end + 2, true};
  }
  return {SqlSpanKind::Character, i + 1, true};
}

}  // namespace velmora::text
