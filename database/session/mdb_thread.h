#pragma once

#include "database/connections/velm_data_thread.h"

#include <QString>

#include <memory>

namespace velmora::dataset {
class Dataset;
}

// The base of the worker threads that walk many rows of the tenant (the
// address-list loaders, the list workers of phone campaigns). On top of the
// private connection and transaction of StdVelmDataThread it gives the work
// a ready read cursor and factories for further cursors and queries on the
// same connection. Everything it makes is made, used and freed on the worker
// thread: the cursors go before the connection record is emptied, so none
// outlives the connection it reads.
//
// Order on the worker thread: connection record (StdVelmDataThread) ->
// stopped meanwhile: nothing more -> the cursor -> ExecuteOnCursor() -> the
// cursor is freed. A failing connect is reported by the signal Failed and
// the work does not run.
namespace velmora::database {

class Std_vMDB_Thread : public StdVelmDataThread {
  Q_OBJECT

 public:
  using StdVelmDataThread::StdVelmDataThread;
  ~Std_vMDB_Thread() override;

 protected:
  // The subclass's work on the cursor (and further cursors or queries).
  virtual void ExecuteOnCursor() = 0;

  // The thread's read cursor: a read-only dataset on the thread's
  // transaction; the subclass sets its SQL and opens it.
  dataset::Dataset& Cursor() const { return *cursor_; }

  // A new read-only cursor or a writable query on the thread's connection
  // and transaction, owned by the caller; null once the thread was asked to
  // stop.
  std::unique_ptr<dataset::Dataset> CreateCursor() const;
  std::unique_ptr<dataset::Dataset> CreateQuery() const;

 private:
  void Execute(StdVelmDataBase& data) final;

  StdVelmDataBase* data_ = nullptr;
  std::unique_ptr<dataset::Dataset> cursor_;
};

}  // namespace velmora::database
