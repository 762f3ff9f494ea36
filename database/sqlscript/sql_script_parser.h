#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

// Splitting an SQL script (the tenant creation script, update scripts, the
// maintenance jobs' files) into the statements that the runner executes one
// by one. Pure: text in, statements or an SqlScriptError out.
namespace velmora::database {

// What the runner does with a statement.
enum class StatementKind {
  Execute,         // sent to the database and committed on its own
  SetTerminator,   // SET TERM: only changes how the following text is split
  SessionSetting,  // other isql SET commands (SET SQL DIALECT, SET NAMES, SET AUTODDL,
                   // ...): the runner's connection has its own settings
  Commit,          // COMMIT [WORK]: the runner commits after every statement anyway
  CreateDatabase,  // CREATE DATABASE: the creating code makes the database itself,
                   // from the tenant's settings, never from a path in a script
  Connect,         // CONNECT: the runner works on the connection it is given
};

// True for the statements the runner sends to the database.
bool isExecuted(StatementKind kind);

struct ScriptStatement {
  QString text;  // without terminator, comments and blank lines; trimmed
  StatementKind kind;
  int line;  // 1-based line of the statement's first character

  bool operator==(const ScriptStatement&) const = default;
};

// A script that cannot be split safely: a comment or a quoted text that is
// never closed (the rest of the script would silently vanish or be mangled),
// or a SET TERM without a usable terminator. message() is German and names
// the line; lineText() is that line of the script (set by Parse).
class SqlScriptError : public std::runtime_error {
 public:
  SqlScriptError(const QString& message, int line, const QString& lineText = QString());
  QString message() const { return message_; }
  int line() const { return line_; }
  QString lineText() const { return lineText_; }

 private:
  QString message_;
  int line_;
  QString lineText_;
};

// The splitter. Rules:
// - A statement ends at the current terminator outside quoted text and
//   comments, or at the end of the text. The terminator is ";" at the start;
//   "SET TERM x" makes x (one or more characters) the terminator for the
//   following statements.
// - '...' and "..." are quoted texts; each ends only at its own kind of quote,
//   so a quote of the other kind, a terminator or a comment marker inside
//   stays part of the text ('' and "" inside are doubled quotes).
// - /* ... */ and -- (to the end of the line) are comments outside quoted
//   text and are dropped; a comment between two words leaves one blank.
// - Leading blanks, blank lines (outside quoted text) and the last line
//   break are removed; the result is trimmed; empty statements are dropped.
// - Line breaks may be CR LF, CR or LF; statements use LF.
class TIBScriptParser {
 public:
  // Splits Text and replaces the statement list. Throws SqlScriptError; the
  // list is then empty.
  void Parse(const QString& text);

  const std::vector<ScriptStatement>& Statements() const { return statements_; }

  // The statements of kind Execute, in order.
  std::vector<ScriptStatement> ExecutableStatements() const;

 private:
  std::vector<ScriptStatement> statements_;
};

// The text of a script file: its bytes are code page 1252.
QString sqlScriptFromFileBytes(const QByteArray& cp1252Bytes);

}  // namespace velmora::database
