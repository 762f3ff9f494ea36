#include "database/connections/velm_database.h"

#include "core/log/velmconsole.h"
#include "database/connections/prepared_tenant.h"
#include "platform/db/transaction.h"

#include <exception>

namespace velmora::database {

TvelmDatabase::TvelmDatabase(db::ConnectionPool& pool) {
  try {
    connection_ = pool.acquire(preparedTenant());
    db::TransactionOptions options;
    options.autoCommit = true;
    transaction_ = std::make_unique<db::Transaction>(*connection_, options);
  } catch (const std::exception& e) {
    transaction_.reset();
    connection_.release();
    core::ConsoleLogException(e, QStringLiteral("TvelmDatabase.Create;"));
  }
}

TvelmDatabase::~TvelmDatabase() {
  try {
    transaction_.reset();
    connection_.release();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvelmDatabase.Destroy;"));
  }
}

bool TvelmDatabase::connected() const { return connection_ && transaction_ && connection_->connected(); }

}  // namespace velmora::database
