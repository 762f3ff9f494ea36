#pragma once

#include "platform/db/connection_pool.h"

#include <memory>

namespace velmora::db {
class Transaction;
}

// A private connection to the session's tenant for tools that must not share
// the session's transactions (the mail merge's data source, its copy step).
// It is connected from construction to destruction and brings its own
// auto-commit transaction (read committed, no wait). The physical connection
// comes from the connection pool and goes back to it when the object is
// destroyed, so the next private connection to the tenant reuses it.
//
// The object belongs to the thread that made it.
namespace velmora::database {

class TvelmDatabase {
 public:
  // Connects to the prepared tenant (prepared_tenant.h). A failure (no
  // tenant prepared yet, the connect failed) is written to the log with the
  // place "TvelmDatabase.Create;" and leaves the object unconnected:
  // Database() and Transaction() are null then.
  explicit TvelmDatabase(db::ConnectionPool& pool = db::ConnectionPool::instance());
  // Ends the transaction (its work is committed already) and gives the
  // connection back to the pool; failures are logged with the place
  // "TvelmDatabase.Destroy;".
  ~TvelmDatabase();
  TvelmDatabase(const TvelmDatabase&) = delete;
  TvelmDatabase& operator=(const TvelmDatabase&) = delete;

  db::Connection* Database() const { return connected() ? connection_.get() : nullptr; }
  db::Transaction* Transaction() const { return connected() ? transaction_.get() : nullptr; }
  bool connected() const;

 private:
  db::PooledConnection connection_;
  std::unique_ptr<db::Transaction> transaction_;
};

}  // namespace velmora::database
