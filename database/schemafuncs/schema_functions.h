#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace velmora::db {
class Connection;
class Transaction;
}  // namespace velmora::db

// What the tenant's update scripts ask of the database: whether a
// procedure, trigger, table, column or index exists, running SQL scripts,
// the schema version in KVRKEY and copying a column's values. All of them
// work on the connection and transaction given to InitUpdateScriptData (the
// session's), and none raises: a failure gives false (texts: empty). Only
// failing script statements reach the log (see TErrHnd).
//
// Names go into the system-table queries as parameters; table and column
// names that must be part of the SQL text are accepted only as identifiers
// (platform/db/sql_identifier.h), so an argument cannot change what a
// statement does.
namespace velmora::database {

// A missing argument; the functions catch it themselves.
class ESyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Receives each failing statement of a script run and writes the debug line
// "Error updating database! SQL:" + sql + " ERROR MESSAGE:" + errmsg.
struct TErrHnd {
  void Error(const QString& sql, const QString& errmsg) const;
};

// Makes Database and Transaction the ones the functions use (until the next
// call). Both must outlive the functions' use.
void InitUpdateScriptData(db::Connection& Database, db::Transaction& Transaction);
// Forgets them again (at a tenant switch and in tests).
void ResetUpdateScriptData();

bool GetStoredProc(const QString& name);
bool GetStoredProcParam(const QString& procedure, const QString& parameter);
bool GetTrigger(const QString& name);
// Existence only, as GetTrigger: an inactive trigger is true.
bool GetTriggerActive(const QString& name);
bool GetTable(const QString& table);
bool GetField(const QString& table, const QString& column);
bool GetIndex(const QString& name);

// Runs the lines as one SQL script (TvelmSQLScriptCustom: split, each
// statement committed on its own, failures to TErrHnd); true when every
// statement succeeded.
bool ExecSQLScr(const QStringList& lines);
bool ExecSQLText(const QString& sql);

// VERSIONINFO of the first KVRKEY row; empty when it cannot be read.
QString GetVersionInfo();
// Writes version into every KVRKEY row and commits.
void SetVersionInfo(const QString& version);

// Sets, row by row, column target of table to the value of column source
// where column key has the row's key value. A NULL stays NULL. A failing
// row goes to TErrHnd and makes the result false; the other rows are still
// written.
bool CopyFieldValue(const QString& table, const QString& source, const QString& target, const QString& key);

namespace detail {
// The connection and transaction of InitUpdateScriptData; raises
// std::logic_error when it was not called.
db::Connection& updateScriptConnection();
db::Transaction& updateScriptTransaction();
}  // namespace detail

}  // namespace velmora::database
