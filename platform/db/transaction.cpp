#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/detail/transaction_impl.h"
#include "platform/db/detail/xpb.h"

#include <QDebug>

#include <thread>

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
// the transaction stays; rollback() after a failed commit still works. Its
// cursors are closed first: ending the transaction invalidates their result
// sets, which could then no longer be closed.
void TransactionImpl::endWith(void (Firebird::ITransaction::*end)(Status*)) {
  if (!handle_) return;
  core()->checkUsable();
  core()->notifyTransactionEnded(this);
  call([&](Status* s) { (handle_.get()->*end)(s); });
  handle_.closed();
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

namespace {

bool mayBeKept(const TransactionOptions& options) {
  return options.readOnly && options.isolation == Isolation::ReadCommitted;
}

}  // namespace

std::unique_ptr<TransactionImpl> TransactionImpl::takeKept(ConnectionCore& core, const TransactionOptions& options) {
  if (!mayBeKept(options) || !core.attachment || core.owner != std::this_thread::get_id()) return nullptr;
  for (auto it = core.kept.begin(); it != core.kept.end(); ++it) {
    auto* transaction = dynamic_cast<TransactionImpl*>(it->get());
    if (!transaction || !(transaction->options == options)) continue;
    std::unique_ptr<TransactionImpl> taken(transaction);
    it->release();
    core.kept.erase(it);
    return taken;
  }
  return nullptr;
}

void TransactionImpl::keepOrEnd(std::unique_ptr<TransactionImpl> transaction) noexcept {
  if (!transaction || !transaction->keepWithConnection || !transaction->handle_ || !mayBeKept(transaction->options))
    return;
  ConnectionCore& core = *transaction->core();
  if (!core.attachment || core.owner != std::this_thread::get_id()) return;
  for (const std::unique_ptr<Resource>& k : core.kept) {
    const auto* other = dynamic_cast<const TransactionImpl*>(k.get());
    if (other && other->options == transaction->options) return;
  }
  // Nothing of the old user goes with it: its cursors close, its statements
  // forget it as if it had been destroyed.
  core.notifyTransactionEnded(transaction.get());
  core.notifyTransactionDestroyed(transaction.get());
  try {
    core.kept.push_back(std::move(transaction));
  } catch (...) {
    // not kept: ended as a fresh one would be
  }
}

}  // namespace detail

Transaction::Transaction(Connection& connection, TransactionOptions options, Keeping keeping) {
  if (keeping == Keeping::KeptWithConnection) d_ = detail::TransactionImpl::takeKept(*connection.core(), options);
  if (!d_) d_ = std::make_unique<detail::TransactionImpl>(connection.core(), options);
  d_->keepWithConnection = keeping == Keeping::KeptWithConnection;
}

Transaction::~Transaction() { detail::TransactionImpl::keepOrEnd(std::move(d_)); }
Transaction::Transaction(Transaction&&) noexcept = default;

Transaction& Transaction::operator=(Transaction&& other) noexcept {
  if (this != &other) {
    detail::TransactionImpl::keepOrEnd(std::move(d_));
    d_ = std::move(other.d_);
  }
  return *this;
}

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
