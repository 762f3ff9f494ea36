#pragma once

#include <QStringList>

#include <vector>

namespace velmora::db {
class Transaction;
}

// The addresses of a stored list as its SQL finds them now: the keys the
// list manager's campaign removal and address deletion act on, read when the
// user asks for the action.
namespace velmora::contacts {

// The distinct ADRESS_ID values of the list's rows in the order they come.
// The SQL is the list's stored program text (its values are checked
// literals). Throws db::DatabaseError when it does not run, and
// std::runtime_error when it has no ADRESS_ID column.
std::vector<int> ListAddressKeys(db::Transaction& transaction, const QStringList& sql);

}  // namespace velmora::contacts
