#pragma once

#include "dupscan/core/dub_fields.h"

#include <vector>

namespace velmora::db {
class Connection;
}  // namespace velmora::db

// Loads addresses into ADRESSE for the duplicate check's tests and benchmark:
// FIRMA, FIRMA2, STRASSE, PLZ and ORT through one prepared INSERT; the key
// comes from the table's generator trigger.
namespace velmora::dupscan::testing {

// A null text is stored as NULL, an empty one as ''. Commits after every
// rowsPerTransaction rows and at the end; raises db::DatabaseError (the rows
// of the failing transaction are rolled back).
void InsertAddresses(db::Connection& connection, const std::vector<TDubFields>& addresses,
                     int rowsPerTransaction = 50000);

}  // namespace velmora::dupscan::testing
