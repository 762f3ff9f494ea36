#pragma once

#include "platform/db/connection_pool.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace velmora::db {
class Transaction;
}

// The base of worker threads that read or write the tenant. A worker never
// touches the session's connection: it opens a private connection to the
// prepared tenant (prepared_tenant.h) from the pool on its own thread, with
// an auto-commit transaction, runs Execute() on it and gives the connection
// back when Execute() returns. It reaches the main thread only through
// queued calls (runOnMainThread, the signals).
//
// Order in run():
//   1. terminated before the start: nothing happens, no connection is made;
//   2. the connection record is filled (pool lease + transaction);
//   3. terminated meanwhile: the connection goes back unused;
//   4. Execute(); afterwards the record is emptied again.
// An exception of steps 2 to 4 is written to the log with the place
// "StdVelmDataThread.Execute" and reported by the signal Failed, which is
// always emitted on the main thread.
namespace velmora::database {

// The connection record of a worker thread: both empty until the thread
// connected, emptied again when its work ends.
struct StdVelmDataBase {
  db::PooledConnection Database;
  std::unique_ptr<db::Transaction> Transaction;

  StdVelmDataBase();
  ~StdVelmDataBase();
  StdVelmDataBase(StdVelmDataBase&&) noexcept;
  StdVelmDataBase& operator=(StdVelmDataBase&&) noexcept;
};

class StdVelmDataThread : public QThread {
  Q_OBJECT

 public:
  explicit StdVelmDataThread(QObject* parent = nullptr, db::ConnectionPool& pool = db::ConnectionPool::instance());
  // Terminates the thread and waits for it.
  ~StdVelmDataThread() override;

  // Asks the thread to stop; unlike QThread's interruption request this
  // also holds when it comes before start(). Execute() should look at
  // Terminated() between its steps.
  void Terminate();
  bool Terminated() const;

 Q_SIGNALS:
  // Emitted on the thread this object lives in (the main thread).
  void Failed(const QString& message);

 protected:
  // The thread's work on its own connection; runs on the worker thread.
  virtual void Execute(StdVelmDataBase& data) = 0;

  // Queues call to run on the thread this object lives in (the main
  // thread). Dropped when the object is gone before the call runs.
  void runOnMainThread(std::function<void()> call);

 private:
  void run() final;

  db::ConnectionPool& pool_;
  std::atomic<bool> terminated_{false};
};

}  // namespace velmora::database
