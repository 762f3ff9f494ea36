#pragma once

#include "platform/db/value.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

namespace velmora::db {
class Cursor;
class Transaction;
}  // namespace velmora::db

// One statement with named parameters on a transaction, run at once: the
// small helpers of the data-field SQL.
namespace velmora::database::detail {

using Params = std::initializer_list<std::pair<const char*, db::Value>>;

// Rows affected.
std::int64_t execute(db::Transaction& transaction, const QString& sql, Params params = {});
// The first output of an INSERT ... RETURNING.
db::Value executeReturning(db::Transaction& transaction, const QString& sql, Params params = {});
// Calls row for every row of the SELECT.
void forEachRow(db::Transaction& transaction, const QString& sql, Params params,
                const std::function<void(const db::Cursor&)>& row);

}  // namespace velmora::database::detail
