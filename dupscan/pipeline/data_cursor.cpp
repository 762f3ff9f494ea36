#include "dupscan/pipeline/data_cursor.h"

#include "dupscan/pipeline/data_pipeline.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <exception>

namespace velmora::dupscan {

TDataCursor::TDataCursor() = default;

TDataCursor::~TDataCursor() { Close(); }

void TDataCursor::SetDataPipeline(TDataPipleline* pipeline) {
  Close();
  pipeline_ = pipeline;
}

void TDataCursor::SetSQL(const QString& sql) {
  if (sql == sql_) return;
  Close();
  sql_ = sql;
}

db::Statement& TDataCursor::statement() {
  if (!pipeline_ || !pipeline_->Connected()) throw db::DatabaseError(QStringLiteral("TDataCursor: keine Verbindung"));
  if (!statement_ || !statement_->isOpen())
    statement_ = std::make_unique<db::Statement>(pipeline_->transaction(), sql_, db::Preparation::KeptWithConnection);
  return *statement_;
}

void TDataCursor::SetParam(const QString& name, const text::AnsiString& value) {
  statement().setParam(name, db::Value(text::fromCp1252(value)));
}

void TDataCursor::SetParam(const QString& name, int value) { statement().setParam(name, db::Value(value)); }

void TDataCursor::RestartTransaction() {
  Close();
  if (!pipeline_ || !pipeline_->Connected()) throw db::DatabaseError(QStringLiteral("TDataCursor: keine Verbindung"));
  db::Transaction& transaction = pipeline_->transaction();
  // A read-only, read-committed transaction reads every row as committed at
  // the moment it is fetched, and it holds back no garbage collection: ending
  // and starting it again would add nothing but a write of the database
  // header, which is synchronous on a tenant with forced writes.
  const db::TransactionOptions& options = transaction.options();
  if (transaction.inTransaction() && options.readOnly && options.isolation == db::Isolation::ReadCommitted) return;
  transaction.commit();
  transaction.start();
}

void TDataCursor::EndTransactionAfterFailure() noexcept {
  Close();
  try {
    if (pipeline_ && pipeline_->Connected()) pipeline_->transaction().rollback();
  } catch (const std::exception&) {
    // the connection is gone; the server has dropped the transaction
  }
}

void TDataCursor::Open() {
  db::Statement& prepared = statement();
  cursor_ = std::make_unique<db::Cursor>(prepared.openCursor());
}

bool TDataCursor::Next() { return cursor_ && cursor_->fetch(); }

text::AnsiString TDataCursor::AsString(int column) const {
  if (!cursor_) return {};
  return cursor_->cp1252Text(column);
}

bool TDataCursor::Active() const { return cursor_ && cursor_->isOpen(); }

void TDataCursor::Close() {
  try {
    if (cursor_) cursor_->close();
  } catch (const std::exception&) {
    // the connection is gone already; nothing is left to close
  }
  cursor_.reset();
  statement_.reset();  // kept by the connection, also when it goes back to the pool
}

}  // namespace velmora::dupscan
