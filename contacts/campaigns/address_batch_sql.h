#pragma once

#include "platform/db/statement.h"

#include <QHash>
#include <QString>

#include <memory>
#include <span>

namespace velmora::db {
class Transaction;
}

// Statements over a batch of addresses named by their keys: "ADRESS_ID IN
// (?, ?, ...)" with one parameter a key, so that a batch is one round trip
// and no key is ever written into the SQL text. A statement is prepared
// once per text and batch size and run again for every batch of that size.
namespace velmora::contacts {

// "(?, ?, ?)" with `count` markers (count >= 1).
QString parameterList(int count);

class KeyedStatements {
 public:
  explicit KeyedStatements(db::Transaction& transaction) : transaction_(transaction) {}
  KeyedStatements(const KeyedStatements&) = delete;
  KeyedStatements& operator=(const KeyedStatements&) = delete;

  db::Transaction& transaction() const { return transaction_; }

  // The statement of `sqlTemplate`, whose "%KEYS%" stands for the parameter
  // list, for `keys.size()` keys, with the keys bound after the
  // `firstKeyParam` first positional parameters (those the caller sets).
  db::Statement& forKeys(const QString& sqlTemplate, std::span<const int> keys, int firstKeyParam = 0);

 private:
  db::Transaction& transaction_;
  QHash<QString, std::shared_ptr<db::Statement>> prepared_;
};

}  // namespace velmora::contacts
