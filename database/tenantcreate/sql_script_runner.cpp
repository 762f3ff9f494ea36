#include "database/tenantcreate/sql_script_runner.h"

#include "core/log/logger.h"
#include "database/sqlscript/sql_script_parser.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace velmora::database {

namespace {

void logFailure(const QString& message) { core::WriteLog(QStringLiteral("CommitScript failed with :") + message); }

}  // namespace

bool TvelmSQLScriptCustom::runOne(const QString& sql, QString* error) {
  try {
    db::Statement statement(*Transaction, sql);
    if (statement.paramCount() > 0) {
      throw db::DatabaseError(QStringLiteral("Der Befehl enthält Parameter und wird nicht ausgeführt: ") + sql);
    }
    statement.execute();
    statement.close();
    // DDL reports some of its errors only at the commit.
    Transaction->commit();
    return true;
  } catch (const db::DatabaseError& e) {
    *error = e.message();
    if (!firstFailure_) firstFailure_ = e;
  }
  logFailure(*error);
  try {
    Transaction->commit();
  } catch (const db::DatabaseError&) {
    Transaction->rollback();
  }
  return false;
}

void TvelmSQLScriptCustom::requireConnection() const {
  if (Database == nullptr) throw std::logic_error("not database was set.");
  if (Transaction == nullptr) throw std::logic_error("not transaction was set.");
}

bool TvelmSQLScriptCustom::RunStatements(const QStringList& List, bool OneStatementPerLine) {
  requireConnection();
  QString error;
  if (!OneStatementPerLine) return runOne(List.join(QLatin1Char('\n')), &error);
  bool result = true;
  for (const QString& line : List) result = runOne(line, &error);
  return result;
}

bool TvelmSQLScriptCustom::Execute() {
  firstFailure_.reset();
  try {
    TIBScriptParser parser;
    parser.Parse(Script.join(QLatin1Char('\n')));
    const std::vector<ScriptStatement> statements = parser.ExecutableStatements();
    requireConnection();
    const int count = static_cast<int>(statements.size());
    bool allSucceeded = true;
    for (int i = 0; i < count; ++i) {
      const QString& sql = statements[static_cast<std::size_t>(i)].text;
      QString error;
      if (runOne(sql, &error)) {
        if (OnProgress) OnProgress(i, count);
      } else {
        allSucceeded = false;
        if (OnError) OnError(sql, error);
      }
    }
    return allSucceeded;
  } catch (const SqlScriptError& e) {
    // Nothing ran; the caller hears which line of the script cannot be split.
    logFailure(e.message());
    if (OnError) OnError(e.lineText(), e.message());
  } catch (const std::exception& e) {
    logFailure(QString::fromUtf8(e.what()));
  }
  return false;
}

}  // namespace velmora::database
