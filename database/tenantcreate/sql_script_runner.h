#pragma once

#include "platform/db/database_error.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::db {
class Connection;
class Transaction;
}  // namespace velmora::db

// Runs SQL scripts statement by statement on a connection: the tenant
// creation, the update scripts' ExecSQLScr and the maintenance jobs.
namespace velmora::database {

// A failing statement: its text and the database's message.
using TErrorEvent = std::function<void(const QString& sql, const QString& errmsg)>;
// After each successful statement: its index (from 0) and the statement count.
using TProgressEvent = std::function<void(int progress, int max)>;

class TvelmSQLScriptCustom {
 public:
  // The script text, one entry a line.
  QStringList Script;
  db::Connection* Database = nullptr;
  db::Transaction* Transaction = nullptr;
  TErrorEvent OnError;
  TProgressEvent OnProgress;

  // Executes List on Database within Transaction: each line as a statement of
  // its own (OneStatementPerLine), or all lines as one statement. Every
  // execution is committed on its own, also after a failure (a failed
  // statement changes nothing, the others stay applied). A failure is
  // written to the program log ("CommitScript failed with :" + message).
  // The text goes to the database as written: a statement whose text would
  // carry query parameters (":NAME", "?") is refused, not run with empty
  // values. Returns the result of the last execution. Raises
  // std::logic_error "not database was set." / "not transaction was set."
  // before anything runs.
  bool RunStatements(const QStringList& List, bool OneStatementPerLine);

  // Splits Script (TIBScriptParser) and runs the statements of kind Execute
  // one by one; a failure is reported through OnError and the following
  // statements still run. True when every statement succeeded. A script
  // that cannot be split runs nothing and gives false, the log line and
  // OnError with the script line where the trouble starts and the parser's
  // message, which names the line; any other exception gives false and the
  // log line.
  bool Execute();

  // The error of the first statement that failed since Execute began; none
  // while every statement succeeded (or the script could not be split).
  const std::optional<db::DatabaseError>& FirstFailure() const { return firstFailure_; }

 private:
  void requireConnection() const;
  bool runOne(const QString& sql, QString* error);

  std::optional<db::DatabaseError> firstFailure_;
};

}  // namespace velmora::database
