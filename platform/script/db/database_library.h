#pragma once

#include "platform/script/binding.h"
#include "platform/script/value.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace velmora::db {
class Transaction;
class Value;
}  // namespace velmora::db

// The library "DB": the database subset of scripts over platform/dataset.
// TDataSet (every dataset of the program and of scripts), TQuery (a dataset
// a script makes: SQL, ParamByName, Open, ExecSQL), TField, TParam,
// TDataSource and TDatabase (a transaction the program hands to scripts).
// A query a script makes works on the transaction of its Database, or on
// the default the program sets; without either, Open fails with a clear
// message. Database errors reach scripts as EDatabaseError.
namespace velmora::script::db {

std::shared_ptr<const Library> databaseLibrary();

// The transaction new queries of scripts use; empty: none.
using TransactionProvider = std::function<velmora::db::Transaction*()>;
void setDefaultTransaction(TransactionProvider provider);

// TDatabase: a transaction of the program as a script object. The
// transaction must outlive the object (the program parents it).
class ScriptDatabase : public QObject {
  Q_OBJECT

 public:
  explicit ScriptDatabase(velmora::db::Transaction* transaction, QObject* parent = nullptr)
      : QObject(parent), transaction_(transaction) {}
  velmora::db::Transaction* transaction() const { return transaction_; }

 private:
  velmora::db::Transaction* transaction_ = nullptr;
};

// Values between the database and scripts.
Value toScript(const velmora::db::Value& value);
velmora::db::Value toDatabase(const Value& value);

}  // namespace velmora::script::db
