#pragma once

#include <QList>
#include <QString>

namespace velmora::db {
class Transaction;
}

// One search of the phone-number index (OBJLINKZ kinds 2 to 5) for a part of
// a number. Every form is an index lookup except "contains":
//   EndsWith    the reversed value begins with the reversed part; the
//               expression index OBJLINKZ_WERT_REVERSED on REVERSE(WERT)
//               answers it, so no leading wildcard is ever scanned
//   BeginsWith  the value begins with the part (index on OBJZID, WERT)
//   Contains    the value contains the part (a scan; the tolerant match of
//               the extension-removed search)
// The part is a parameter of the statement. Rows come in OBJ_ID order.
namespace velmora::desk {

enum class PhoneMatch { EndsWith, BeginsWith, Contains };

struct PhoneIndexRow {
  int objLinkZ = 0;  // OBJZID
  int link1Id = 0;
  int link2Id = 0;
};

// Raises db::DatabaseError on a failed query.
QList<PhoneIndexRow> findPhoneIndexRows(db::Transaction& transaction, const QString& part, PhoneMatch match);

}  // namespace velmora::desk
