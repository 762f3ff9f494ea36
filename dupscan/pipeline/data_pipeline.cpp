#include "dupscan/pipeline/data_pipeline.h"

#include "core/options/option_table.h"
#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/embedded_engine.h"
#include "platform/db/transaction.h"
#include "platform/ui/wait_cursor.h"

#include <exception>

namespace velmora::dupscan {

namespace {

db::ConnectionParams connectionParams(const QString& databaseName) {
  core::TvelmOptions options;
  core::loadOptionFields(core::languageTable(), options);
  core::loadOptionFields({core::dbaPasswordOption()}, options);
  db::ConnectionParams params;
  params.database = databaseName;
  params.user = QStringLiteral("SYSDBA");
  params.password = options.DBAPassword;
  params.charset = options.StdLangDriver.isEmpty() ? QStringLiteral("ISO8859_1") : options.StdLangDriver;
  params.dialect = 3;
  return params;
}

}  // namespace

TDataPipleline::TDataPipleline() = default;

TDataPipleline::~TDataPipleline() {
  transaction_.reset();
  connection_.release();
}

db::Transaction& TDataPipleline::transaction() {
  if (!transaction_) throw db::DatabaseError(QStringLiteral("TDataPipleline: keine Verbindung"));
  return *transaction_;
}

bool TDataPipleline::Connect() {
  ui::WaitCursor busy;  // the hourglass while the connection opens
  Disconnect();
  try {
    db::configureEmbeddedEngine();
    connection_ = db::ConnectionPool::instance().acquire(connectionParams(DatabaseName));
    // The check only reads, in a read-only, read-committed transaction. It
    // stays with the pooled connection when this pipeline closes, so the
    // next pipeline on the database goes on in it: starting a transaction
    // writes the database header, synchronously on a tenant with forced
    // writes, while read committed sees every commit of others anyway.
    db::TransactionOptions options;
    options.autoCommit = true;
    options.readOnly = true;
    transaction_ = std::make_unique<db::Transaction>(*connection_, options, db::Keeping::KeptWithConnection);
    return true;
  } catch (const std::exception&) {
    transaction_.reset();
    connection_.release();
    return false;
  }
}

void TDataPipleline::Disconnect() {
  if (DatabaseName.isEmpty()) return;
  transaction_.reset();
  connection_.release();
}

bool TDataPipleline::Connected() const { return connection_ && connection_->connected(); }

}  // namespace velmora::dupscan
