#pragma once

#include "platform/text/cp1252.h"

#include <QString>

#include <memory>
#include <optional>

// A query cursor bound to a TDataPipleline's connection and transaction. The
// SQL is prepared once per connection: closing the cursor hands the prepared
// statement back to the connection, which keeps it (also while it waits in
// the pool), so a caller can run the text again and again with new parameter
// values, through this cursor or the next one on the same database. Rows are
// read forward, as they are fetched.
namespace velmora::db {
class Statement;
class Cursor;
class Value;
}  // namespace velmora::db

namespace velmora::dupscan {

class TDataPipleline;

class TDataCursor {
 public:
  TDataCursor();
  ~TDataCursor();
  TDataCursor(const TDataCursor&) = delete;
  TDataCursor& operator=(const TDataCursor&) = delete;

  void SetDataPipeline(TDataPipleline* pipeline);
  TDataPipleline* DataPipeline() const { return pipeline_; }

  // A new text closes the cursor and drops the prepared statement.
  void SetSQL(const QString& sql);
  const QString& SQL() const { return sql_; }

  // Text parameters go as cp1252 bytes, unchanged by the ISO8859_1 link.
  // They hold until the cursor is closed; set them anew before each Open.
  void SetParam(const QString& name, const text::AnsiString& value);
  void SetParam(const QString& name, int value);

  // Restarts the transaction, so the rows are read as committed now.
  void RestartTransaction();
  // After a failed read: closes the cursor and ends the transaction, so that
  // the next query starts a new one instead of going on in one that may have
  // failed too. Never raises.
  void EndTransactionAfterFailure() noexcept;
  // Prepares when needed and opens; raises DatabaseError.
  void Open();
  // Moves to the next row; false at the end.
  bool Next();
  // Column i (from 0) of the current row as cp1252 text; NULL is empty.
  text::AnsiString AsString(int column) const;
  bool Active() const;
  void Close();

 private:
  db::Statement& statement();

  TDataPipleline* pipeline_ = nullptr;
  QString sql_;
  std::unique_ptr<db::Statement> statement_;
  std::unique_ptr<db::Cursor> cursor_;
};

}  // namespace velmora::dupscan
