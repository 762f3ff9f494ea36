#pragma once

#include "platform/db/column_info.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// A prepared SQL statement bound to a transaction. Prepared once in the
// constructor, executed as often as wanted.
//
// Parameters: ":NAME" in the SQL is a named parameter (letters, digits, "_"
// and "$"; names are case-insensitive); a name may occur several times and
// setting it sets every occurrence. "?" is a positional parameter. Colons
// inside string literals, quoted identifiers and comments are left alone, and
// so are the local variables of PSQL bodies: in CREATE/ALTER/RECREATE
// PROCEDURE, TRIGGER, FUNCTION, PACKAGE and EXECUTE BLOCK nothing is
// translated (use "?" there). Parameters keep their values between executions;
// unset ones are NULL.
//
// Values are sent in their own kind and Firebird converts them to the
// parameter's type (a String to a DATE parameter is parsed by the server).
// Text and BLOB parameters take String (encoded in the connection's character
// set) or Bytes; BLOBs are written in segments.
namespace velmora::db {

class Transaction;
class Cursor;

namespace detail {
class StatementImpl;
}

enum class StatementKind {
  Select,
  SelectForUpdate,
  Insert,
  Update,
  Delete,
  Ddl,
  ExecProcedure,
  SetGenerator,
  Savepoint,
  Other
};

// Fresh: the prepared statement is freed with the Statement.
// KeptWithConnection: for a statement that is run again and again with other
// parameters by short-lived users (one check after another, each with its
// own transaction and pooled lease). When such a Statement is destroyed, its
// prepared statement stays with the connection, also while the connection
// waits idle in the pool, and the next KeptWithConnection Statement with the
// same text on that connection takes it over without asking the server
// (bound to the new transaction, every parameter NULL). One is kept per text;
// disconnecting frees them.
enum class Preparation { Fresh, KeptWithConnection };

class Statement {
 public:
  // Prepares `sql` in `transaction` (starting it when needed). Raises
  // DatabaseError with the server's message when the SQL is wrong.
  Statement(Transaction& transaction, const QString& sql, Preparation preparation = Preparation::Fresh);
  ~Statement();  // a KeptWithConnection statement is kept, see Preparation
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  const QString& sql() const;
  StatementKind kind() const;
  QString plan() const;  // the optimizer's plan; empty when it has none

  // Parameters.
  int paramCount() const;          // positions ("?" after translation)
  QStringList paramNames() const;  // distinct names, upper case, in order of first use
  bool hasParam(const QString& name) const;
  void setParam(const QString& name, const Value& value);  // raises for an unknown name
  void setParam(int position, const Value& value);         // 0-based position
  Value param(const QString& name) const;
  ColumnInfo paramInfo(int position) const;
  void clearParams();

  // Runs a statement that is not a SELECT and returns the rows affected
  // (inserted, updated, deleted; 0 for others). Outputs of RETURNING and
  // EXECUTE PROCEDURE are read with output() afterwards. In an auto-commit
  // transaction the work is committed (retaining) when this returns.
  std::int64_t execute();

  // Opens a forward-only cursor for a SELECT (or selectable procedure). A
  // statement has at most one open cursor; opening again closes the old one.
  Cursor openCursor();

  // Result columns of a SELECT, outputs of RETURNING / EXECUTE PROCEDURE.
  int columnCount() const;
  const ColumnInfo& column(int index) const;
  int columnIndex(const QString& name) const;  // alias, then name; case-insensitive; -1 when absent
  Value output(int index) const;               // after execute()
  Value output(const QString& name) const;     // raises for an unknown name

  // Frees the prepared statement (also a kept one); later use raises. Also
  // done by the destructor and by the connection's disconnect().
  void close();
  bool isOpen() const;

  detail::StatementImpl& impl() const { return *d_; }

 private:
  std::unique_ptr<detail::StatementImpl> d_;
};

// Executes a write that must change exactly the rows it names (an UPDATE or
// DELETE whose WHERE clause carries the row's old values). Zero rows
// affected, an update conflict or a lock conflict raise ConcurrentChange;
// other errors propagate unchanged. Returns the rows affected.
std::int64_t executeGuardedWrite(Statement& statement);

}  // namespace velmora::db
