#pragma once

#include <memory>

// A transaction on a connection; a connection may have several at once.
//
// A transaction starts by itself when a statement first needs it (or with
// start()) and restarts the same way after commit() or rollback().
//
// Auto-commit: after each successful Statement::execute() the transaction
// commits with commitRetaining(). Retaining keeps the transaction context, so
// cursors open in the same transaction stay usable, as the session's
// data-aware datasets need; for read committed isolation the next statements
// still see other users' committed work. Cursor fetches commit nothing.
//
// Lock waits: with lockTimeout noWait (the default) a write that meets a row
// locked by another transaction fails at once with a lock/update conflict
// (DatabaseError::isConcurrencyConflict()); waitForever blocks until the other
// transaction ends; N > 0 waits up to N seconds.
namespace velmora::db {

class Connection;

namespace detail {
class TransactionImpl;
}

enum class Isolation {
  ReadCommitted,  // read committed, record versions (sees others' commits)
  Snapshot,       // concurrency: a stable view from the start
};

struct TransactionOptions {
  static constexpr int waitForever = -1;
  static constexpr int noWait = 0;

  Isolation isolation = Isolation::ReadCommitted;
  int lockTimeout = noWait;  // waitForever, noWait or seconds
  bool autoCommit = false;
  bool readOnly = false;

  friend bool operator==(const TransactionOptions&, const TransactionOptions&) = default;
};

// Fresh: the transaction ends with the Transaction object.
// KeptWithConnection: for a read-only, read-committed transaction that
// short-lived users (one duplicate check after another, each with its own
// pooled lease) would otherwise start and end again and again; starting one
// writes the database header, synchronously on a database with forced
// writes. When such a Transaction is destroyed while started, the server
// transaction stays with the connection, also while the connection waits
// idle in the pool, and the next KeptWithConnection Transaction with the
// same options on that connection takes it over without a server call. Its
// cursors are closed and its statements let go of it before it is kept.
// Read committed reads every row as committed when the statement runs, so
// a transaction taken over sees all that others committed meanwhile, and a
// read-only one holds back no garbage collection. One is kept per set of
// options; a writable or snapshot transaction is never kept (it ends as a
// fresh one does); disconnecting ends a kept one.
enum class Keeping { Fresh, KeptWithConnection };

class Transaction {
 public:
  explicit Transaction(Connection& connection, TransactionOptions options = {}, Keeping keeping = Keeping::Fresh);
  // Ends the transaction: rollback, or commit for an auto-commit transaction
  // (its work is committed already); a KeptWithConnection one may be kept
  // instead, see Keeping. Never raises.
  ~Transaction();
  Transaction(Transaction&&) noexcept;
  Transaction& operator=(Transaction&&) noexcept;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  const TransactionOptions& options() const;
  void setAutoCommit(bool on);

  void start();  // no-op when started
  bool inTransaction() const;

  // commit() and rollback() end the transaction and close its cursors; the
  // retaining forms keep it (and its cursors) open. Without an active
  // transaction all four do nothing.
  void commit();
  void commitRetaining();
  void rollback();
  void rollbackRetaining();

  detail::TransactionImpl& impl() const { return *d_; }

 private:
  std::unique_ptr<detail::TransactionImpl> d_;
};

// Rolls the transaction back on scope exit unless commit() was called. Starts
// the transaction when it is not active.
class TransactionGuard {
 public:
  explicit TransactionGuard(Transaction& transaction);
  ~TransactionGuard();
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;

  void commit();

 private:
  Transaction& transaction_;
  bool done_ = false;
};

// Several statements on an auto-commit transaction as one unit: the commit
// after each statement is paused for the scope, commit() commits them all
// (retaining, so open cursors survive), and a scope left without commit()
// rolls them back (retaining). A unit opened while the transaction does not
// commit by itself joins the work around it: it neither commits nor rolls
// back, that is left to whoever runs the outer work.
class UnitOfWork {
 public:
  explicit UnitOfWork(Transaction& transaction);
  ~UnitOfWork();
  UnitOfWork(const UnitOfWork&) = delete;
  UnitOfWork& operator=(const UnitOfWork&) = delete;

  void commit();

 private:
  Transaction& transaction_;
  bool owns_;
  bool committed_ = false;
};

}  // namespace velmora::db
