#pragma once

#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>

// What a query gives, for checks of what a test wrote: on a transaction of
// the test's own, or as another user sees it (committed rows only, read by a
// connection of its own).
namespace velmora::db::testing {

// Each row's columns joined with "|" (a null column reads as "").
QStringList rowsOf(Transaction& transaction, const QString& sql);
// The first column of the first row; a null value when there is no row.
Value firstValue(Transaction& transaction, const QString& sql);

// The same through a new connection to `database` and a transaction of its own.
QStringList committedRows(const QString& database, const QString& sql);
Value committedValue(const QString& database, const QString& sql);
// Runs `sql` as another user and commits it.
void executeAsAnotherUser(const QString& database, const QString& sql);

}  // namespace velmora::db::testing
