#pragma once

#include "platform/db/connection.h"

#include <memory>

// A thread-safe pool of private connections for worker threads and tools.
// acquire() hands out a connected Connection for the given parameters,
// reusing an idle physical connection with exactly the same parameters when
// one is left (and still answers); the returned lease gives it back when it
// is destroyed: its transactions are rolled back, its statements, cursors,
// event registrations and hooks are dropped (prepared statements kept with
// the connection stay, see statement.h), and it waits idle for the next
// acquire(). At most maxIdle() connections wait idle; a connection given
// back to a full pool takes the place of the one idle longest, which is
// closed.
//
// A leased connection belongs to the thread that acquired it (see
// connection.h). closeAll() (at shutdown) closes the idle connections;
// leases still out close their connection when they end, unless acquire()
// is called again, which opens the pool for reuse.
namespace velmora::db {

namespace detail {
struct PoolState;
}

class PooledConnection {
 public:
  PooledConnection() = default;
  ~PooledConnection();  // gives the connection back
  PooledConnection(PooledConnection&&) noexcept;
  PooledConnection& operator=(PooledConnection&&) noexcept;

  Connection& operator*() const { return *connection_; }
  Connection* operator->() const { return connection_.get(); }
  Connection* get() const { return connection_.get(); }
  explicit operator bool() const { return connection_ != nullptr; }

  void release();  // gives it back now

 private:
  friend class ConnectionPool;
  PooledConnection(std::shared_ptr<detail::PoolState> pool, std::unique_ptr<Connection> connection);

  std::shared_ptr<detail::PoolState> pool_;
  std::unique_ptr<Connection> connection_;
};

class ConnectionPool {
 public:
  explicit ConnectionPool(int maxIdle = 4);
  ~ConnectionPool();  // closeAll()
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // The program's pool.
  static ConnectionPool& instance();

  // Raises DatabaseError when a new connection cannot be made.
  PooledConnection acquire(const ConnectionParams& params);

  int idleCount() const;
  int maxIdle() const;
  void setMaxIdle(int maxIdle);
  void closeAll();

 private:
  std::shared_ptr<detail::PoolState> state_;
};

}  // namespace velmora::db
