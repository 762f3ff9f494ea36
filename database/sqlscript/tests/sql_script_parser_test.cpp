#include "database/sqlscript/sql_script_parser.h"

#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace velmora::database {

// Readable failure output for the statement lists (found by argument lookup).
void PrintTo(const ScriptStatement& s, std::ostream* os) {
  *os << "{line " << s.line << ", kind " << static_cast<int>(s.kind) << ", \"" << s.text.toStdString() << "\"}";
}

namespace {

using K = StatementKind;

std::vector<ScriptStatement> parse(const QString& text) {
  TIBScriptParser parser;
  parser.Parse(text);
  return parser.Statements();
}

struct SplitCase {
  const char* name;
  QString script;
  std::vector<ScriptStatement> expected;
};

const std::vector<SplitCase>& splitCases() {
  static const std::vector<SplitCase> cases = {
      {"plain statements with their first lines",
       "CREATE TABLE A (X INTEGER);\n\n  CREATE TABLE B (Y INTEGER);",
       {{"CREATE TABLE A (X INTEGER)", K::Execute, 1}, {"CREATE TABLE B (Y INTEGER)", K::Execute, 3}}},

      {"procedure body between two terminator switches is one statement",
       "SET TERM ^ ;\n"
       "CREATE PROCEDURE P AS\nBEGIN\n  DELETE FROM A;\n  DELETE FROM B;\nEND^\n"
       "SET TERM ; ^\n"
       "DELETE FROM C;",
       {{"SET TERM ^", K::SetTerminator, 1},
        {"CREATE PROCEDURE P AS\nBEGIN\n  DELETE FROM A;\n  DELETE FROM B;\nEND", K::Execute, 2},
        {"SET TERM ;", K::SetTerminator, 7},
        {"DELETE FROM C", K::Execute, 8}}},

      {"terminator of two characters",
       "SET TERM !! ;\nCREATE TRIGGER T AS BEGIN X = 1; END!!\nSET TERM ; !!\nSELECT 1 FROM R;",
       {{"SET TERM !!", K::SetTerminator, 1},
        {"CREATE TRIGGER T AS BEGIN X = 1; END", K::Execute, 2},
        {"SET TERM ;", K::SetTerminator, 3},
        {"SELECT 1 FROM R", K::Execute, 4}}},

      {"a quote of the other kind and a terminator inside quoted text",
       "INSERT INTO T VALUES ('it\"s; fine', \"a'b;c\");\nSELECT 'x''y;z' FROM R;",
       {{"INSERT INTO T VALUES ('it\"s; fine', \"a'b;c\")", K::Execute, 1}, {"SELECT 'x''y;z' FROM R", K::Execute, 2}}},

      {"comment markers inside quoted text are text",
       "INSERT INTO T VALUES ('/* no comment */', '-- nor this');",
       {{"INSERT INTO T VALUES ('/* no comment */', '-- nor this')", K::Execute, 1}}},

      {"comments between and inside statements are dropped",
       "/* head\n   comment */\n-- a line comment\nSELECT A, /* inline */ B\n  FROM T; -- tail\n"
       "SELECT C/**/FROM T;",
       {{"SELECT A,  B\n  FROM T", K::Execute, 4}, {"SELECT C FROM T", K::Execute, 6}}},

      {"blank lines go, but not inside quoted text",
       "INSERT INTO T\n\n   \nVALUES ('one\n\nthree');",
       {{"INSERT INTO T\nVALUES ('one\n\nthree')", K::Execute, 1}}},

      {"lines after a quoted text over several lines",
       "SELECT 'a\nb' FROM R\n\nWHERE 1 = 1;\nSELECT 2 FROM R;",
       {{"SELECT 'a\nb' FROM R\nWHERE 1 = 1", K::Execute, 1}, {"SELECT 2 FROM R", K::Execute, 5}}},

      {"CR LF and CR line breaks",
       "SELECT 1\r\nFROM R;\rSELECT 2 FROM R;",
       {{"SELECT 1\nFROM R", K::Execute, 1}, {"SELECT 2 FROM R", K::Execute, 3}}},

      {"isql commands and COMMIT are tagged, not executed",
       "SET SQL DIALECT 3;\nset names ISO8859_1;\nCREATE DATABASE 'x.fdb' USER 'SYSDBA';\n"
       "CONNECT 'x.fdb';\nCREATE TABLE A (X INTEGER);\nCOMMIT WORK;\ncommit;",
       {{"SET SQL DIALECT 3", K::SessionSetting, 1},
        {"set names ISO8859_1", K::SessionSetting, 2},
        {"CREATE DATABASE 'x.fdb' USER 'SYSDBA'", K::CreateDatabase, 3},
        {"CONNECT 'x.fdb'", K::Connect, 4},
        {"CREATE TABLE A (X INTEGER)", K::Execute, 5},
        {"COMMIT WORK", K::Commit, 6},
        {"commit", K::Commit, 7}}},

      {"SET GENERATOR and SET STATISTICS are SQL and run",
       "SET GENERATOR G TO 10;\nSET STATISTICS INDEX I;",
       {{"SET GENERATOR G TO 10", K::Execute, 1}, {"SET STATISTICS INDEX I", K::Execute, 2}}},

      {"a colon and a name stay as written; the last statement needs no terminator",
       "UPDATE T SET A = ':NAME'\n WHERE B = 1",
       {{"UPDATE T SET A = ':NAME'\n WHERE B = 1", K::Execute, 1}}},

      {"empty statements, blanks and comments alone give nothing", " ;; \n /* only a comment */ ; -- and this\n", {}},
  };
  return cases;
}

TEST(SqlScriptParser, SplitsScripts) {
  for (const SplitCase& c : splitCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.script), c.expected);
  }
}

struct ErrorCase {
  const char* name;
  QString script;
  int line;
  QString messagePart;
  QString lineText;  // the script's line where the trouble starts
};

TEST(SqlScriptParser, RejectsScriptsThatCannotBeSplitSafely) {
  const std::vector<ErrorCase> cases = {
      {"comment never closed", "SELECT 1 FROM R;\r\n\r\n/* open\r\nCREATE TABLE A (X INTEGER);", 3,
       "Kommentar ab Zeile 3", "/* open"},
      {"apostrophe never closed", "SELECT 1 FROM R;\nINSERT INTO T VALUES ('oops);\nSELECT 2;", 2,
       "Anführungszeichen ab Zeile 2", "INSERT INTO T VALUES ('oops);"},
      {"double quote never closed", "SELECT \"A FROM R;", 1, "Anführungszeichen ab Zeile 1", "SELECT \"A FROM R;"},
      {"SET TERM without terminator", "SELECT 1 FROM R;\nSET TERM ;", 2, "Zeile 2", "SET TERM ;"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TIBScriptParser parser;
    parser.Parse("SELECT 0 FROM R;");
    try {
      parser.Parse(c.script);
      ADD_FAILURE() << "no error";
    } catch (const SqlScriptError& error) {
      EXPECT_EQ(error.line(), c.line);
      EXPECT_TRUE(error.message().contains(c.messagePart)) << error.message().toStdString();
      EXPECT_EQ(error.lineText(), c.lineText);
    }
    EXPECT_TRUE(parser.Statements().empty()) << "statements of a failed parse must not remain";
  }
}

TEST(SqlScriptParser, ExecutableStatementsLeaveOutWhatTheRunnerSkips) {
  TIBScriptParser parser;
  parser.Parse(
      "SET SQL DIALECT 3;\nSET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END^\n"
      "SET TERM ; ^\nCOMMIT WORK;\nINSERT INTO T VALUES (1);");
  std::vector<QString> texts;
  for (const ScriptStatement& s : parser.ExecutableStatements()) texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<QString>{"CREATE PROCEDURE P AS BEGIN END", "INSERT INTO T VALUES (1)"}));
}

TEST(SqlScriptParser, ReadsScriptFilesAsCodePage1252) {
  // 0x80 is the euro sign in cp1252, 0xE4 the a-umlaut; both must survive.
  const QByteArray bytes("INSERT INTO T VALUES ('\x80 \xE4');");
  TIBScriptParser parser;
  parser.Parse(sqlScriptFromFileBytes(bytes));
  ASSERT_EQ(parser.Statements().size(), 1u);
  EXPECT_EQ(parser.Statements()[0].text, QString::fromUtf8("INSERT INTO T VALUES ('€ ä')"));
}

// The shipped creation script must split into whole statements: a body that
// fell apart at an inner ";" would fail only at tenant creation.
TEST(SqlScriptParser, SplitsTheTenantCreationScript) {
  const QByteArray bytes = testing::readFile(testing::sourceDir() + QStringLiteral("/runtime/System/corebase.kdt"));
  ASSERT_FALSE(bytes.isEmpty());
  TIBScriptParser parser;
  parser.Parse(sqlScriptFromFileBytes(bytes));

  int tables = 0;
  for (const ScriptStatement& s : parser.ExecutableStatements()) {
    SCOPED_TRACE(s.line);
    EXPECT_FALSE(s.text.startsWith(QLatin1String("SET TERM"), Qt::CaseInsensitive));
    if (s.text.startsWith(QLatin1String("CREATE PROCEDURE")) || s.text.startsWith(QLatin1String("CREATE TRIGGER"))) {
      EXPECT_TRUE(s.text.endsWith(QLatin1String("END"))) << s.text.toStdString();
    }
    if (s.text.startsWith(QLatin1String("CREATE TABLE"))) ++tables;
  }
  EXPECT_EQ(tables, 22);
}

}  // namespace
}  // namespace velmora::database
