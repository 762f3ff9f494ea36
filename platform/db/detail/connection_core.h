#pragma once

// The state a connection shares with everything made on it. Children hold a
// shared_ptr to it, so a child outliving its Connection object still finds a
// valid (closed) core and raises a clear error instead of crashing.

#include "platform/db/connection.h"
#include "platform/db/detail/fb_call.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <thread>
#include <vector>

namespace velmora::db::detail {

class TransactionImpl;
struct ConnectionCore;

// Something made on a connection that the connection must close before it
// detaches. Registered for its whole life; closeResource() may run more than
// once and must leave the object usable as "closed".
class Resource {
 public:
  // Closing order on disconnect: lower first.
  enum Order { CursorOrder = 0, StatementOrder = 1, EventsOrder = 1, TransactionOrder = 2 };

  Resource(std::shared_ptr<ConnectionCore> core, Order order);
  virtual ~Resource();
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;

  virtual void closeResource() noexcept = 0;
  // A transaction ended (commit/rollback, not retaining) or is destroyed.
  virtual void transactionEnded(TransactionImpl*) noexcept {}
  virtual void transactionDestroyed(TransactionImpl*) noexcept {}

  const std::shared_ptr<ConnectionCore>& core() const { return core_; }
  Order order() const { return order_; }

 private:
  std::shared_ptr<ConnectionCore> core_;
  Order order_;
};

struct ConnectionCore {
  ConnectionParams params;
  AttachmentHandle attachment;
  std::vector<Resource*> resources;
  // Prepared statements and read-only transactions kept for reuse
  // (Preparation::KeptWithConnection, Keeping::KeptWithConnection): owned
  // here until a Statement or Transaction takes one over or the connection
  // disconnects. They hold the core, so they must go before it can.
  std::vector<std::unique_ptr<Resource>> kept;
  std::vector<Connection::Hook> afterConnect;
  std::vector<Connection::Hook> beforeDisconnect;
  std::thread::id owner;
  bool utf8 = false;

  // Raises unless connected and called from the owning thread.
  void checkUsable() const;
  Firebird::IAttachment* attachmentForUse() const {
    checkUsable();
    return attachment.get();
  }

  // Closes every registered resource in closing order; with sparingKept the
  // kept statements stay prepared.
  void closeResources(bool sparingKept = false) noexcept;
  // Tells every resource about a transaction's end or destruction.
  void notifyTransactionEnded(TransactionImpl* t) noexcept;
  void notifyTransactionDestroyed(TransactionImpl* t) noexcept;

  QByteArray encodeText(const QString& text) const;
  QString decodeText(const char* data, int length) const;
};

[[noreturn]] void throwClosed(const char* what);

}  // namespace velmora::db::detail
