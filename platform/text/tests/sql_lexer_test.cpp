#include "platform/text/sql_lexer.h"

#include <gtest/gtest.h>

#include <QString>

namespace velmora::text {
namespace {

TEST(SqlLexer, SpansEndWhereTheirQuoteOrCommentEnds) {
  struct Case {
    const char* sql;
    qsizetype at;
    SqlSpanKind kind;
    const char* spanned;  // the text of the span
    bool terminated;
  };
  const Case cases[] = {
      {"x = 'a'", 4, SqlSpanKind::StringLiteral, "'a'", true},
      {"'it''s' || 'b'", 0, SqlSpanKind::StringLiteral, "'it''s'", true},
      {"'--;/*' x", 0, SqlSpanKind::StringLiteral, "'--;/*'", true},
      {"\"Na\"\"me\" x", 0, SqlSpanKind::QuotedIdentifier, "\"Na\"\"me\"", true},
      {"\"it's\"", 0, SqlSpanKind::QuotedIdentifier, "\"it's\"", true},
      {"-- ; 'x\nselect", 0, SqlSpanKind::LineComment, "-- ; 'x", true},
      {"-- the end", 0, SqlSpanKind::LineComment, "-- the end", true},
      {"/* 'x\n; */y", 0, SqlSpanKind::BlockComment, "/* 'x\n; */", true},
      {"/**/", 0, SqlSpanKind::BlockComment, "/**/", true},
      {"'open", 0, SqlSpanKind::StringLiteral, "'open", false},
      {"'ends in a doubled ''", 0, SqlSpanKind::StringLiteral, "'ends in a doubled ''", false},
      {"/* open", 0, SqlSpanKind::BlockComment, "/* open", false},
      {"a-b", 1, SqlSpanKind::Character, "-", true},
      {"a/b", 1, SqlSpanKind::Character, "/", true},
      {"-", 0, SqlSpanKind::Character, "-", true},
      {":x", 0, SqlSpanKind::Character, ":", true},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const SqlSpan span = sqlSpanAt(sql, c.at);
    EXPECT_EQ(span.kind, c.kind) << c.sql;
    EXPECT_EQ(sql.mid(c.at, span.end - c.at), QString::fromUtf8(c.spanned)) << c.sql;
    EXPECT_EQ(span.terminated, c.terminated) << c.sql;
  }
}

}  // namespace
}  // namespace velmora::text
