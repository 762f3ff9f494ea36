#pragma once

#include "contacts/complaints/complaint_text.h"

#include <QDate>

namespace velmora::database {
class TObjLinkZData;
class TSYSTEMDATA;
class Tdb_STOREDPROC;
}  // namespace velmora::database
namespace velmora::dataset {
class Dataset;
}
namespace velmora::db {
class Transaction;
}

// The complaint rows (COMPLIANT) and their reason links apart from the
// dialog. A complaint's reasons are OBJLINKZ rows of kind 1 whose LINK1_ID is
// the complaint and whose WERT is a copy of the reason's text, so that a
// reason deleted or renamed later leaves the complaints that chose it as
// they were.
namespace velmora::contacts {

inline constexpr int kComplaintReasonLinks = 1;  // OBJLINKZ.OBJZID
inline constexpr int kComplaintReasons = 0;      // STRINGS.OBJECT of the reasons

// Writes a new complaint of the address handled by the user on `date` and
// returns the key the database gave it (INSERT ... RETURNING). Errors
// propagate.
int insertComplaint(db::Transaction& work, int adressId, int userId, const QDate& date);

// Reopens the dataset on the one complaint; false when no row has the key.
bool openComplaint(dataset::Dataset& compliant, int compliantId);

// Stores the handler and the date parts of DATUM in the current row and
// posts it (putting it into edit first when it browses). A failed post
// (db::ConcurrentChange when another user changed or deleted the row)
// propagates with the row still in edit.
void postComplaint(dataset::Dataset& compliant, int handlerId);

// The current complaint row with the reason texts of its links.
ComplaintSummary currentComplaint(const dataset::Dataset& compliant, const database::TSYSTEMDATA& session,
                                  database::TObjLinkZData& links);

// The complaint goes with its reason links.
void deleteComplaint(database::TObjLinkZData& links, database::Tdb_STOREDPROC& procedures, int compliantId);

}  // namespace velmora::contacts
