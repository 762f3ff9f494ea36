#pragma once

#include <vector>

namespace velmora::dataset {
class Dataset;
}

namespace velmora::contacts {

// Deletes the appointments with these keys in one transaction on the
// session's connection: all or none. No contacts are written and no
// birthday is kept. A key without a row is logged and skipped. False when
// the transaction failed (nothing deleted then).
bool DeleteAppointments(const std::vector<int>& keys);

// Opens the query and deletes the appointments of its column TERMIN_UD as
// DeleteAppointments does; the query is closed afterwards.
bool DeleteAppointmentsOfQuery(dataset::Dataset& Query);

}  // namespace velmora::contacts
