/*
 * Runs one complete LIKE query for each part of the number that searchCallerParts passes to the
 * callback, and collects the keys of the rows. The callback hands the row count of its query back
 * to the search.
 */
#include "desk/telephony/testing/like_loop_lookup.h"

#include "desk/telephony/caller_search.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

namespace velmora::desk::testing {

namespace {

// For the part 0123, mode 0 gives %0123; mode 1 gives 0123%, or %0123% when tolerant.
QString patternOf(const QString& part, int mode, bool tolerant) {
  if (mode != 1) return QStringLiteral("%") + part;
  if (tolerant) return QStringLiteral("%") + part + QStringLiteral("%");
  return part + QStringLiteral("%");
}

}  // namespace

IndexKeys likeLoopLookup(db::Transaction& transaction, const QString& number, int threshold, int mode, bool tolerant,
                         bool clearBetweenQueries) {
  IndexKeys found;
  searchCallerParts(number, threshold, mode, [&](const QString& part) {
    db::Statement select(transaction, QStringLiteral("select OBJZID, LINK1_ID, LINK2_ID from OBJLINKZ where OBJZID in "
                                                     "(2, 3, 4, 5) and WERT like :P order by OBJ_ID"));
    select.setParam(QStringLiteral("P"), patternOf(part, mode, tolerant));
    // Cleared before the rows are read, so found ends up with the rows of the last query alone.
    if (clearBetweenQueries) found.clear();
    int n = 0;
    db::Cursor rows = select.openCursor();
    while (rows.fetch()) {
      found.append({rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt()});
      ++n;
    }
    return n;
  });
  return found;
}

}  // namespace velmora::desk::testing
