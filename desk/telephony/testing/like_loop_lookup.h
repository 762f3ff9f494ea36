#pragma once

#include <QList>
#include <QString>

#include <tuple>

namespace velmora::db {
class Transaction;
}

// The caller lookup as it reads with LIKE patterns over the phone-number
// index ("%part", "%part%", "part%"), one full query per iteration: the
// reference the index lookup of TTapiServices must agree with. For tests and
// benchmarks only; the number is taken as it stands (already in digits).
namespace velmora::desk::testing {

using IndexKeys = QList<std::tuple<int, int, int>>;  // OBJZID, LINK1_ID, LINK2_ID in OBJ_ID order

IndexKeys likeLoopLookup(db::Transaction& transaction, const QString& number, int threshold, int mode, bool tolerant,
                         bool clearBetweenQueries);

}  // namespace velmora::desk::testing
