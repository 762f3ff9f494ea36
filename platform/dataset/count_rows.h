#pragma once

#include "platform/db/value.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace velmora::db {
class Transaction;
}

namespace velmora::dataset {

// The number of rows `selectSql` gives with `params` (by upper-case name),
// counted by the database: SELECT COUNT(*) over the query as a derived table.
std::int64_t countRows(db::Transaction& transaction, const QString& selectSql,
                       const QHash<QString, db::Value>& params = {});

}  // namespace velmora::dataset
