#include "platform/db/connection_pool.h"

#include "platform/db/database_error.h"
#include "platform/db/detail/connection_core.h"

#include <QCoreApplication>
#include <QDebug>

#include <mutex>
#include <vector>

namespace velmora::db {

namespace detail {

struct PoolState {
  mutable std::mutex mutex;
  std::vector<std::unique_ptr<Connection>> idle;
  int maxIdle = 4;
  bool closed = false;

  // Takes an idle connection with these parameters, or nullptr.
  std::unique_ptr<Connection> take(const ConnectionParams& params) {
    std::lock_guard lock(mutex);
    for (auto it = idle.begin(); it != idle.end(); ++it) {
      if ((*it)->params() == params) {
        std::unique_ptr<Connection> c = std::move(*it);
        idle.erase(it);
        return c;
      }
    }
    return nullptr;
  }

  // Keeps a cleaned connection for reuse, or closes it when the pool is
  // closed. A full pool closes its longest idle connection instead, so that
  // the databases in use now stay pooled rather than those of long ago. Runs
  // on the thread that gives the connection back.
  void giveBack(std::unique_ptr<Connection> connection) noexcept {
    if (!connection || !connection->connected()) return;
    connection->clearHooks();
    connection->closeChildren();
    connection->core()->owner = std::thread::id();  // nobody's until acquired again
    std::unique_ptr<Connection> surplus;
    {
      std::lock_guard lock(mutex);
      if (closed || maxIdle <= 0) {
        surplus = std::move(connection);
      } else {
        if (int(idle.size()) >= maxIdle) {
          surplus = std::move(idle.front());
          idle.erase(idle.begin());
        }
        idle.push_back(std::move(connection));
      }
    }
    if (surplus) surplus->disconnect();
  }
};

}  // namespace detail

// --- lease ----------------------------------------------------------------

PooledConnection::PooledConnection(std::shared_ptr<detail::PoolState> pool, std::unique_ptr<Connection> connection)
    : pool_(std::move(pool)), connection_(std::move(connection)) {}

PooledConnection::~PooledConnection() { release(); }

PooledConnection::PooledConnection(PooledConnection&& other) noexcept = default;

PooledConnection& PooledConnection::operator=(PooledConnection&& other) noexcept {
  if (this != &other) {
    release();
    pool_ = std::move(other.pool_);
    connection_ = std::move(other.connection_);
  }
  return *this;
}

void PooledConnection::release() {
  if (connection_ && pool_) pool_->giveBack(std::move(connection_));
  connection_.reset();
  pool_.reset();
}

// --- pool -----------------------------------------------------------------

ConnectionPool::ConnectionPool(int maxIdle) : state_(std::make_shared<detail::PoolState>()) {
  state_->maxIdle = maxIdle;
}

ConnectionPool::~ConnectionPool() { closeAll(); }

// The process-wide pool is never destroyed: a destructor running among the
// static destructors at exit would detach from a client library that has
// already torn down its own state. Its idle connections are closed while the
// application object ends instead (a program without one leaves them to the
// process end).
ConnectionPool& ConnectionPool::instance() {
  static ConnectionPool* pool = [] {
    auto* created = new ConnectionPool;
    qAddPostRoutine([] { ConnectionPool::instance().closeAll(); });
    return created;
  }();
  return *pool;
}

PooledConnection ConnectionPool::acquire(const ConnectionParams& params) {
  {
    std::lock_guard lock(state_->mutex);
    state_->closed = false;
  }
  while (std::unique_ptr<Connection> reused = state_->take(params)) {
    reused->core()->owner = std::this_thread::get_id();
    try {
      detail::call([&](detail::Status* s) { reused->core()->attachment->ping(s); });
      return PooledConnection(state_, std::move(reused));
    } catch (const DatabaseError& e) {
      qWarning().noquote() << "Verbindung aus dem Pool antwortet nicht mehr:" << e.message();
      reused->disconnect();
    }
  }
  auto fresh = std::make_unique<Connection>(params);
  fresh->connect();
  return PooledConnection(state_, std::move(fresh));
}

int ConnectionPool::idleCount() const {
  std::lock_guard lock(state_->mutex);
  return int(state_->idle.size());
}

int ConnectionPool::maxIdle() const {
  std::lock_guard lock(state_->mutex);
  return state_->maxIdle;
}

void ConnectionPool::setMaxIdle(int maxIdle) {
  std::lock_guard lock(state_->mutex);
  state_->maxIdle = maxIdle;
}

void ConnectionPool::closeAll() {
  std::vector<std::unique_ptr<Connection>> closing;
  {
    std::lock_guard lock(state_->mutex);
    closing.swap(state_->idle);
    state_->closed = true;
  }
  for (auto& c : closing) c->disconnect();
}

}  // namespace velmora::db
