#pragma once

#include "platform/dataset/dataset.h"

#include <memory>

namespace velmora::db {
class Transaction;
}

// The ad-hoc queries of the whole program, both on the session's connection
// (TSYSTEMDATA::IBODatabase). The caller fills the SQL and its parameters,
// opens or executes the query and frees it.
namespace velmora::database {

// Bound to the session's shared auto-commit work transaction. Raises
// db::DatabaseError when no session is connected.
class StdQuery : public dataset::Dataset {
  Q_OBJECT

 public:
  explicit StdQuery(QObject* owner = nullptr);
};

// Runs on an auto-commit transaction of its own, so its statements commit
// apart from the shared transaction; the destructor commits that
// transaction and frees it before the query goes.
class StdTransQuery : public dataset::Dataset {
  Q_OBJECT

 public:
  explicit StdTransQuery(QObject* owner = nullptr);
  ~StdTransQuery() override;

 private:
  std::unique_ptr<db::Transaction> own_;
};

}  // namespace velmora::database
