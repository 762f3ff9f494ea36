#pragma once

#include "platform/db/connection.h"
#include "platform/db/value.h"

#include <memory>

namespace velmora::db {
class Transaction;
}
namespace velmora::dataset {
class Dataset;
}

// The data module of the address-format dialog: a connection (its own, or
// one the caller lends), a transaction of concurrency isolation and the query
// over the country rows of the Strings table. Every save and every deletion
// is committed at once; a failed one is rolled back.
namespace velmora::intaddrfmt {

class TDATA_AddrInt4 {
 public:
  // Connects with the given settings; raises db::DatabaseError when that
  // fails. The connection closes with the data module.
  explicit TDATA_AddrInt4(const db::ConnectionParams& params);
  // Works on a connected connection that the caller keeps.
  explicit TDATA_AddrInt4(db::Connection& connection);
  ~TDATA_AddrInt4();
  TDATA_AddrInt4(const TDATA_AddrInt4&) = delete;
  TDATA_AddrInt4& operator=(const TDATA_AddrInt4&) = delete;

  db::Connection& IBODatabase1() const { return *connection_; }
  db::Transaction& IBOTransaction1() const { return *transaction_; }
  dataset::Dataset& IntAddrQuery() const { return *query_; }

  // Commits the transaction and reads the rows again (a commit ends the
  // query's cursor), staying on the row with the key `strId` when given.
  void commitAndReopen(const db::Value& strId);
  // Rolls back and reads the rows again, on the row `strId` when given.
  void rollbackAndReopen(const db::Value& strId);

 private:
  void setUp();
  void reopenAt(const db::Value& strId);

  std::unique_ptr<db::Connection> owned_;
  db::Connection* connection_ = nullptr;
  std::unique_ptr<db::Transaction> transaction_;
  std::unique_ptr<dataset::Dataset> query_;
};

}  // namespace velmora::intaddrfmt
