#pragma once

#include <QByteArray>

// What this program last read or wrote of each stored list's row: a digest
// of the columns a list update writes. An update compares it with the row
// as it is now to find a change another user made meanwhile. One table per
// process; main thread only.
namespace velmora::db {
class Cursor;
}

namespace velmora::contacts::detail {

// The digest of the columns AKTION_NAME, "SQL", FIELDVALS, MITARBEITER,
// CNTSQL and UPDATED at the cursor's columns first..first+5, in that order.
QByteArray rowDigest(const db::Cursor& cursor, int first);

void rememberRowVersion(int aktionId, const QByteArray& digest);
// Empty when this program has not seen the row.
QByteArray rememberedRowVersion(int aktionId);

}  // namespace velmora::contacts::detail
