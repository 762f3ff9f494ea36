#include "platform/db/detail/named_params.h"

#include <gtest/gtest.h>

namespace velmora::db::detail {
namespace {

TEST(NamedParams, TranslatesNamesOutsideLiteralsCommentsAndQuotedNames) {
  struct Case {
    const char* name;
    const char* sql;
    const char* expected;
    QStringList positions;
  };
  const Case cases[] = {
      {"plain", "select * from t where a = :A and b = :b_2", "select * from t where a = ? and b = ?", {"A", "B_2"}},
      {"name used twice", "update t set x = :V where y = :v", "update t set x = ? where y = ?", {"V", "V"}},
      {"mixed with ?", "insert into t values (?, :N, ?)", "insert into t values (?, ?, ?)", {"", "N", ""}},
      {"colon in literal",
       "select 'a:b :x''s :y' from t where c = :c",
       "select 'a:b :x''s :y' from t where c = ?",
       {"C"}},
      {"quoted identifier", "select \"A:B\" from t where d = :D", "select \"A:B\" from t where d = ?", {"D"}},
      {"line comment", "select 1 -- :no\n from t where e = :E", "select 1 -- :no\n from t where e = ?", {"E"}},
      {"block comment", "select /* :no */ 1 from t where f=:F", "select /* :no */ 1 from t where f=?", {"F"}},
      {"colon without name", "select a from t where x = :1 or y = : z", "select a from t where x = :1 or y = : z", {}},
      {"dollar inside name", "select :A$B from rdb$database", "select ? from rdb$database", {"A$B"}},
      {"unterminated literal", "select ':a", "select ':a", {}},
  };
  for (const Case& c : cases) {
    const TranslatedSql t = translateNamedParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(t.sql, QString::fromUtf8(c.expected)) << c.name;
    EXPECT_EQ(t.positions, c.positions) << c.name;
  }
}

TEST(NamedParams, LeavesPsqlVariablesAlone) {
  struct Case {
    const char* sql;
    bool psql;
  };
  const Case cases[] = {
      {"create procedure p (a int) returns (b int) as begin b = :a; suspend; end", true},
      {"CREATE OR ALTER TRIGGER t1 FOR t BEFORE INSERT AS BEGIN new.x = :y; END", true},
      {"recreate procedure p as begin end", true},
      {"  /* lead */ execute block (x int = ?) as begin post_event :x; end", true},
      {"alter package pk as begin end", true},
      {"create table procedure_log (a int)", false},
      {"select * from p where x = :x", false},
      {"execute procedure p :x", false},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(isPsqlDefinition(sql), c.psql) << c.sql;
    if (c.psql) {
      EXPECT_EQ(translateNamedParams(sql).sql, sql) << c.sql;
    }
  }
  EXPECT_EQ(translateNamedParams(QStringLiteral("execute block (x int = ?) as begin end")).positions,
            QStringList{QString()});
}

}  // namespace
}  // namespace velmora::db::detail
