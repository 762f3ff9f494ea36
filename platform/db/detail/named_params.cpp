#include "platform/db/detail/named_params.h"

#include "platform/text/sql_lexer.h"

namespace velmora::db::detail {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The first words of the statement in upper case, comments skipped.
QStringList leadingWords(const QString& sql, int count) {
  QStringList words;
  qsizetype i = 0;
  const qsizetype n = sql.size();
  while (i < n && words.size() < count) {
    if (sql[i].isSpace()) {
      ++i;
      continue;
    }
    const text::SqlSpan span = text::sqlSpanAt(sql, i);
    if (text::isQuoted(span.kind)) break;  // a literal ends the keywords
    if (text::isComment(span.kind)) {
      i = span.end;
      continue;
    }
    if (!isNamePart(sql[i])) break;
    const qsizetype start = i;
    while (i < n && isNamePart(sql[i])) ++i;
    words << sql.mid(start, i - start).toUpper();
  }
  return words;
}

}  // namespace

bool isPsqlDefinition(const QString& sql) {
  const QStringList w = leadingWords(sql, 4);
  auto at = [&](int k) { return k < w.size() ? w[k] : QString(); };
  if (at(0) == u"EXECUTE" && at(1) == u"BLOCK") return true;
  int k = 0;
  if (at(0) == u"CREATE" && at(1) == u"OR" && at(2) == u"ALTER") {
    k = 3;
  } else if (at(0) == u"CREATE" || at(0) == u"ALTER" || at(0) == u"RECREATE") {
    k = 1;
  } else {
    return false;
  }
  const QString object = at(k);
  return object == u"PROCEDURE" || object == u"TRIGGER" || object == u"FUNCTION" || object == u"PACKAGE";
}

TranslatedSql translateNamedParams(const QString& sql) {
  TranslatedSql out;
  const bool psql = isPsqlDefinition(sql);
  out.sql.reserve(sql.size());
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    const text::SqlSpan span = text::sqlSpanAt(sql, i);
    if (span.kind != text::SqlSpanKind::Character) {
      out.sql += QStringView(sql).mid(i, span.end - i);
      i = span.end;
      continue;
    }
    const QChar c = sql[i];
    if (c == u'?') {
      out.positions << QString();
      out.sql += c;
      ++i;
      continue;
    }
    if (!psql && c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
      qsizetype j = i + 1;
      while (j < n && isNamePart(sql[j])) ++j;
      out.positions << sql.mid(i + 1, j - i - 1).toUpper();
      out.sql += u'?';
      i = j;
      continue;
    }
    out.sql += c;
    ++i;
  }
  return out;
}

}  // namespace velmora::db::detail
