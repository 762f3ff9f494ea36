#include "database/session/mdb_thread.h"

#include "platform/dataset/dataset.h"

namespace velmora::database {

Std_vMDB_Thread::~Std_vMDB_Thread() {
  // Stop the worker before this part of the object goes: it may still use
  // the cursor.
  Terminate();
  wait();
}

void Std_vMDB_Thread::Execute(StdVelmDataBase& data) {
  data_ = &data;
  struct Reset {
    Std_vMDB_Thread& thread;
    ~Reset() {
      thread.cursor_.reset();
      thread.data_ = nullptr;
    }
  } reset{*this};
  if (Terminated()) return;
  cursor_ = CreateCursor();
  if (!cursor_) return;
  ExecuteOnCursor();
}

std::unique_ptr<dataset::Dataset> Std_vMDB_Thread::CreateQuery() const {
  if (Terminated() || data_ == nullptr) return nullptr;
  return std::make_unique<dataset::Dataset>(data_->Transaction.get());
}

std::unique_ptr<dataset::Dataset> Std_vMDB_Thread::CreateCursor() const {
  std::unique_ptr<dataset::Dataset> cursor = CreateQuery();
  if (cursor) cursor->setReadOnly(true);
  return cursor;
}

}  // namespace velmora::database
