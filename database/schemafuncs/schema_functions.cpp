#include "database/schemafuncs/schema_functions.h"

#include "core/log/velmconsole.h"
#include "database/tenantcreate/sql_script_runner.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <exception>
#include <utility>
#include <vector>

namespace velmora::database {

namespace {

db::Connection* scriptConnection = nullptr;
db::Transaction* scriptTransaction = nullptr;

QString identifierOrThrow(const QString& name) {
  const std::optional<QString> identifier = db::sqlIdentifier(name);
  if (!identifier) throw ESyntaxError("not an identifier: " + name.toStdString());
  return *identifier;
}

// Runs work; every failure gives false.
template <typename Work>
bool noThrow(Work&& work) {
  try {
    return work();
  } catch (const std::exception&) {
    return false;
  }
}

// True when the system-table query counts at least one row. Each input is
// bound to the parameter of the same position (":P0", ":P1", ...).
bool counted(const QString& sql, const QStringList& inputs) {
  db::Statement statement(detail::updateScriptTransaction(), sql);
  for (int i = 0; i < inputs.size(); ++i) statement.setParam(QStringLiteral("P%1").arg(i), inputs[i]);
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() && cursor.value(QStringLiteral("A")).toInt() > 0;
}

// True when the SELECT prepares and opens.
bool opens(const QString& sql) {
  db::Statement statement(detail::updateScriptTransaction(), sql);
  statement.openCursor();
  return true;
}

void requireArgument(const QString& value, const char* message) {
  if (value.isEmpty()) throw ESyntaxError(message);
}

}  // namespace

void TErrHnd::Error(const QString& sql, const QString& errmsg) const {
  core::ConsoleLog(QStringLiteral("Error updating database! SQL:") + sql + QStringLiteral(" ERROR MESSAGE:") + errmsg,
                   5);
}

void InitUpdateScriptData(db::Connection& Database, db::Transaction& Transaction) {
  scriptConnection = &Database;
  scriptTransaction = &Transaction;
}

void ResetUpdateScriptData() {
  scriptConnection = nullptr;
  scriptTransaction = nullptr;
}

namespace detail {

db::Connection& updateScriptConnection() {
  if (!scriptConnection) throw std::logic_error("InitUpdateScriptData was not called.");
  return *scriptConnection;
}

db::Transaction& updateScriptTransaction() {
  if (!scriptTransaction) throw std::logic_error("InitUpdateScriptData was not called.");
  return *scriptTransaction;
}

}  // namespace detail

bool GetStoredProc(const QString& name) {
  return noThrow([&] {
    requireArgument(name, "GetStoredProc: parameter is empty.");
    return counted(QStringLiteral("SELECT count(RDB$PROCEDURE_NAME) A FROM RDB$PROCEDURES "
                                  "WHERE RDB$PROCEDURE_NAME = :P0"),
                   {name});
  });
}

bool GetStoredProcParam(const QString& procedure, const QString& parameter) {
  return noThrow([&] {
    if (procedure.isEmpty() && parameter.isEmpty()) throw ESyntaxError("GetStoredProcParam: parameter is empty.");
    return counted(QStringLiteral("SELECT count(RDB$PROCEDURE_NAME) A FROM RDB$PROCEDURE_PARAMETERS "
                                  "WHERE RDB$PROCEDURE_NAME = :P0 AND RDB$PARAMETER_NAME = :P1"),
                   {procedure, parameter});
  });
}

bool GetTrigger(const QString& name) {
  return noThrow([&] {
    requireArgument(name, "GetTrigger: parameter is empty.");
    return counted(QStringLiteral("SELECT count(RDB$TRIGGER_NAME) A FROM RDB$TRIGGERS "
                                  "WHERE RDB$TRIGGER_NAME = :P0"),
                   {name});
  });
}

bool GetTriggerActive(const QString& name) { return GetTrigger(name); }

bool GetTable(const QString& table) {
  return noThrow([&] {
    requireArgument(table, "GetTable: parameter is empty.");
    return opens(QStringLiteral("SELECT * FROM ") + identifierOrThrow(table));
  });
}

bool GetField(const QString& table, const QString& column) {
  return noThrow([&] {
    if (table.isEmpty() || column.isEmpty()) throw ESyntaxError("GetField: parameter is empty.");
    return opens(QStringLiteral("SELECT ") + identifierOrThrow(column) + QStringLiteral(" FROM ") +
                 identifierOrThrow(table));
  });
}

bool GetIndex(const QString& name) {
  return noThrow([&] {
    requireArgument(name, "GetIndex: parameter is empty.");
    return counted(QStringLiteral("SELECT count(RDB$INDEX_NAME) A FROM RDB$INDICES "
                                  "WHERE RDB$INDEX_NAME = :P0"),
                   {name});
  });
}

bool ExecSQLScr(const QStringList& lines) {
  return noThrow([&] {
    TvelmSQLScriptCustom runner;
    runner.Database = &detail::updateScriptConnection();
    runner.Transaction = &detail::updateScriptTransaction();
    runner.Script = lines;
    const TErrHnd errors;
    runner.OnError = [&errors](const QString& sql, const QString& errmsg) { errors.Error(sql, errmsg); };
    return runner.Execute();
  });
}

bool ExecSQLText(const QString& sql) { return ExecSQLScr(QStringList{sql}); }

QString GetVersionInfo() {
  try {
    db::Statement statement(detail::updateScriptTransaction(), QStringLiteral("SELECT VERSIONINFO FROM KVRKEY"));
    db::Cursor cursor = statement.openCursor();
    return cursor.fetch() ? cursor.value(0).toString() : QString();
  } catch (const std::exception&) {
    return {};
  }
}

void SetVersionInfo(const QString& version) {
  try {
    db::Transaction& transaction = detail::updateScriptTransaction();
    db::Statement statement(transaction, QStringLiteral("UPDATE KVRKEY SET VERSIONINFO = :VERSION"));
    statement.setParam(QStringLiteral("VERSION"), version);
    statement.execute();
    // Retaining: the session's datasets keep their cursors in this transaction.
    transaction.commitRetaining();
  } catch (const std::exception&) {
  }
}

bool CopyFieldValue(const QString& table, const QString& source, const QString& target, const QString& key) {
  return noThrow([&] {
    if (table.isEmpty() || source.isEmpty() || target.isEmpty() || key.isEmpty())
      throw ESyntaxError("CopyFieldValue: parameter is empty.");
    const QString tableName = identifierOrThrow(table);
    const QString sourceName = identifierOrThrow(source);
    const QString targetName = identifierOrThrow(target);
    const QString keyName = identifierOrThrow(key);
    db::Transaction& transaction = detail::updateScriptTransaction();

    std::vector<std::pair<db::Value, db::Value>> rows;  // key, source value (as text, NULL kept)
    {
      db::Statement select(transaction, QStringLiteral("SELECT ") + keyName + QLatin1Char(',') + sourceName +
                                            QLatin1Char(',') + targetName + QStringLiteral(" FROM ") + tableName);
      db::Cursor cursor = select.openCursor();
      const auto asText = [&cursor](int column) {
        return cursor.isNull(column) ? db::Value() : db::Value(cursor.value(column).toString());
      };
      while (cursor.fetch()) rows.emplace_back(asText(0), asText(1));
    }

    const QString sql = QStringLiteral("UPDATE ") + tableName + QStringLiteral(" SET ") + targetName +
                        QStringLiteral(" = :VAL WHERE ") + keyName + QStringLiteral(" = :KEYVAL");
    db::Statement update(transaction, sql);
    const TErrHnd errors;
    bool succeeded = true;
    for (const auto& [keyValue, value] : rows) {
      try {
        update.setParam(QStringLiteral("VAL"), value);
        update.setParam(QStringLiteral("KEYVAL"), keyValue);
        update.execute();
      } catch (const db::DatabaseError& e) {
        errors.Error(sql + QStringLiteral(" [") + keyValue.toString() + QLatin1Char(']'), e.message());
        succeeded = false;
      }
    }
    transaction.commitRetaining();
    return succeeded;
  });
}

}  // namespace velmora::database
