#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <memory>

// A stored procedure called by name. The constructor reads the procedure's
// kind (selectable or executable) and its input and output parameters, in
// declaration order, from the database (RDB$PROCEDURES,
// RDB$PROCEDURE_PARAMETERS) and prepares the call:
//   executable: EXECUTE PROCEDURE name(?, ...)
//   selectable: SELECT * FROM name(?, ...)
// Parameter names are case-insensitive. Unset inputs are passed as NULL.
namespace velmora::db {

class Transaction;
class Cursor;

class StoredProcedure {
 public:
  // `name` as written in SQL without quotes (matched in upper case), or as
  // stored when it was created quoted. Raises DatabaseError when the database
  // has no such procedure.
  StoredProcedure(Transaction& transaction, const QString& name);
  ~StoredProcedure();
  StoredProcedure(StoredProcedure&&) noexcept;
  StoredProcedure& operator=(StoredProcedure&&) noexcept;

  const QString& name() const;  // as stored in the database
  bool isSelectable() const;
  const QStringList& inputNames() const;
  const QStringList& outputNames() const;

  bool hasInput(const QString& name) const;
  void setInput(const QString& name, const Value& value);  // raises for an unknown name
  void clearInputs();

  // Runs the procedure. Executable: the outputs are its result. Selectable:
  // the outputs are the first row (all NULL when it returns none); use
  // openCursor() to read every row. Writes of an auto-commit transaction are
  // committed.
  void execute();
  Cursor openCursor();

  bool hasOutput(const QString& name) const;
  Value output(const QString& name) const;  // raises for an unknown name

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace velmora::db
