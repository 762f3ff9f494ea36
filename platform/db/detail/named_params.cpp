#include "platform/db/detail/named_params.h"

namespace velmora::db::detail {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Index just past the literal, quoted identifier or comment starting at i,
// or i when none starts there.
qsizetype skipQuotedOrComment(const QString& s, qsizetype i) {
  const qsizetype n = s.size();
  const QChar c = s[i];
  if (c == u'\'' || c == u'"') {
    qsizetype j = i + 1;
    while (j < n) {
      if (s[j] == c) {
        if (j + 1 < n && s[j + 1] == c) {  // doubled quote inside
          j += 2;
          continue;
        }
        return j + 1;
      }
      ++j;
    }
    return n;  // unterminated: the server reports it
  }
  if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
    const qsizetype end = s.indexOf(u'\n', i);
    return end < 0 ? n : end + 1;
  }
  if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
    const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
    return end < 0 ? n : end + 2;
  }
  return i;
}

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
    const qsizetype skipped = skipQuotedOrComment(sql, i);
    if (skipped != i) {
      if (sql[i] == u'\'' || sql[i] == u'"') break;  // a literal ends the keywords
      i = skipped;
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
    const qsizetype skipped = skipQuotedOrComment(sql, i);
    if (skipped != i) {
      out.sql += QStringView(sql).mid(i, skipped - i);
      i = skipped;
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
