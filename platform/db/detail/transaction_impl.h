#pragma once

#include "platform/db/detail/connection_core.h"
#include "platform/db/transaction.h"

namespace velmora::db::detail {

class TransactionImpl : public Resource {
 public:
  TransactionImpl(std::shared_ptr<ConnectionCore> core, TransactionOptions options);
  ~TransactionImpl() override;

  TransactionOptions options;

  bool active() const { return bool(handle_); }
  // The started transaction, for a statement of the connection's thread.
  Firebird::ITransaction* ensureStarted();
  void start();
  void commit();
  void commitRetaining();
  void rollback();
  void rollbackRetaining();
  // After a successful execute: commits (retaining) when auto-commit is on.
  void afterWrite();

  // Ends the transaction (rollback; commit when auto-commit), never raises.
  void closeResource() noexcept override;
  // Drops the transaction without a further server call (after a failed
  // commit or rollback); the server rolls it back.
  void abandon() noexcept;

  Firebird::ITransaction* handle() const { return handle_.get(); }

  // Keeping::KeptWithConnection: takes the connection's kept transaction
  // with these options, or nullptr when there is none.
  static std::unique_ptr<TransactionImpl> takeKept(ConnectionCore& core, const TransactionOptions& options);
  // Keeps the transaction with its connection when it may be kept (see
  // Keeping), otherwise destroys it, which ends it.
  static void keepOrEnd(std::unique_ptr<TransactionImpl> transaction) noexcept;
  bool keepWithConnection = false;

 private:
  void endWith(void (Firebird::ITransaction::*end)(Status*));
  TransactionHandle handle_;
};

}  // namespace velmora::db::detail
