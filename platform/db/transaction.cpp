#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/detail/transaction_impl.h"
#include "platform/db/detail/xpb.h"

#include <QDebug>

#include <ibase.h>

namespace velmora::db {

namespace detail {

TransactionImpl::TransactionImpl(std::shared_ptr<ConnectionCore> core, TransactionOptions o)
    : Resource(std::move(core), TransactionOrder), options(o) {}

TransactionImpl::~TransactionImpl() {
  closeResource();
  core()->notifyTransactionDestroyed(this);
}

void TransactionImpl::start() {
  if (handle_) return;
  Firebird::IAttachment* attachment = core()->attachmentForUse();
  Xpb tpb(Firebird::IXpbBuilder::TPB);
  tpb.tag(options.readOnly ? isc_tpb_read : isc_tpb_write);
  if (options.isolation == Isolation::Snapshot) {
    tpb.tag(isc_tpb_concurrency);
  } else {
    tpb.tag(isc_tpb_read_committed).tag(isc_tpb_rec_version);
  }
  if (options.lockTimeout == TransactionOptions::noWait) {
    tpb.tag(isc_tpb_nowait);
  } else {
    tpb.tag(isc_tpb_wait);
    if (options.lockTimeout > 0) tpb.integer(isc_tpb_lock_timeout, options.lockTimeout);
  }
  const std::vector<unsigned char> bytes = tpb.bytes();
  handle_ = TransactionHandle(
      call([&](Status* s) { return attachment->startTransaction(s, unsigned(bytes.size()), bytes.data()); }));
}

Firebird::ITransaction* TransactionImpl::ensureStarted() {
  core()->checkUsable();
  start();
  return handle_.get();
}

// commit / rollback: the client frees the transaction on success. On failure
// the transaction stays; rollback() after a failed commit still works.
void TransactionImpl::endWith(void (Firebird::ITransaction::*end)(Status*)) {
  if (!handle_) return;
  core()->checkUsable();
  call([&](Status* s) { (handle_.get()->*end)(s); });
  handle_.closed();
  core()->notifyTransactionEnded(this);
}

void TransactionImpl::commit() { endWith(&Firebird::ITransaction::commit<Status>); }
void TransactionImpl::rollback() { endWith(&Firebird::ITransaction::rollback<Status>); }

void TransactionImpl::commitRetaining() {
  if (!handle_) return;
  core()->checkUsable();
  call([&](Status* s) { handle_->commitRetaining(s); });
}

void TransactionImpl::rollbackRetaining() {
  if (!handle_) return;
  core()->checkUsable();
  call([&](Status* s) { handle_->rollbackRetaining(s); });
}

void TransactionImpl::afterWrite() {
  if (options.autoCommit) commitRetaining();
}

void TransactionImpl::closeResource() noexcept {
  if (!handle_) return;
  // Cursors first: they belong to this transaction.
  core()->notifyTransactionEnded(this);
  const bool commit = options.autoCommit;
  closeQuietly(handle_, "Beenden der Transaktion fehlgeschlagen:", [commit](Firebird::ITransaction* t, Status* s) {
    if (commit) {
      t->commit(s);
    } else {
      t->rollback(s);
    }
  });
}

void TransactionImpl::abandon() noexcept {
  if (!handle_) return;
  core()->notifyTransactionEnded(this);
  handle_.reset();
}

}  // namespace detail

Transaction::Transaction(Connection& connection, TransactionOptions options)
    : d_(std::make_unique<detail::TransactionImpl>(connection.core(), options)) {}

Transaction::~Transaction() = default;
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&&) noexcept = default;

const TransactionOptions& Transaction::options() const { return d_->options; }
void Transaction::setAutoCommit(bool on) { d_->options.autoCommit = on; }
void Transaction::start() { d_->ensureStarted(); }
bool Transaction::inTransaction() const { return d_->active(); }
void Transaction::commit() { d_->commit(); }
void Transaction::commitRetaining() { d_->commitRetaining(); }
void Transaction::rollback() { d_->rollback(); }
void Transaction::rollbackRetaining() { d_->rollbackRetaining(); }

TransactionGuard::TransactionGuard(Transaction& transaction) : transaction_(transaction) { transaction_.start(); }

TransactionGuard::~TransactionGuard() {
  if (done_) return;
  try {
    transaction_.rollback();
  } catch (const DatabaseError& e) {
    qWarning().noquote() << "Zurücksetzen der Transaktion fehlgeschlagen:" << e.message();
    transaction_.impl().abandon();
  }
}

void TransactionGuard::commit() {
  transaction_.commit();
  done_ = true;
}

UnitOfWork::UnitOfWork(Transaction& transaction) : transaction_(transaction), owns_(transaction.options().autoCommit) {
  if (owns_) transaction_.setAutoCommit(false);
}

UnitOfWork::~UnitOfWork() {
  if (!owns_) return;
  if (!committed_) {
    try {
      transaction_.rollbackRetaining();
    } catch (...) {
      // The connection is gone: the server drops the transaction itself.
    }
  }
  transaction_.setAutoCommit(true);
}

void UnitOfWork::commit() {
  if (owns_) transaction_.commitRetaining();
  committed_ = true;
}

}  // namespace velmora::db
