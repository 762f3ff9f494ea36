#pragma once

#include "platform/db/connection_pool.h"

#include <QString>

#include <memory>

// The connection component that the duplicate check and the import engine
// share: one database connection with one auto-commit, read-only,
// read-committed transaction. The connection is leased from the pool of
// private connections: opening reuses an idle attachment to the same
// database (no attach), closing gives it back (no detach), and the
// transaction and the statements kept with it stay started and prepared for
// the next pipeline on that database.
namespace velmora::db {
class Transaction;
}  // namespace velmora::db

namespace velmora::dupscan {

class TDataPipleline {
 public:
  TDataPipleline();
  ~TDataPipleline();
  TDataPipleline(const TDataPipleline&) = delete;
  TDataPipleline& operator=(const TDataPipleline&) = delete;

  QString DatabaseName;    // as the database client addresses it: path or host:path
  int ConnectionType = 0;  // 0: the connection is opened by Connect()

  // Closes an open connection, then opens DatabaseName with the character
  // set of the setting StdLangDriver, the user SYSDBA and the administrator
  // password setting, SQL dialect 3. True when the connection is open; a
  // failure leaves it disconnected and is not raised.
  bool Connect();
  // Closes the connection (gives it back to the pool) when a database name
  // is set. Never raises.
  void Disconnect();
  bool Connected() const;

  db::Transaction& transaction();

 private:
  db::PooledConnection connection_;
  std::unique_ptr<db::Transaction> transaction_;
};

}  // namespace velmora::dupscan
