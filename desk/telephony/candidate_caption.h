#pragma once

#include "desk/telephony/persons_result.h"

namespace velmora::database {
class Tdb_STOREDPROC;
}

// The caption and type of a candidate of the caller lookup, by its kind
// (OBJZID) from the names the stored procedures GETADRESSNAME and GETAPNAME
// give:
//   address (2, 4):        "Name1 Name2 (Firma)", "Herr Name1 Name2" or
//                          "Frau Name1 Name2" by the address type 0, 1, 2
//   contact person (3, 5): "Herr|Frau Name1 Name2 von Firma <address caption>"
//                          by the salutation 0 or 1; any other salutation
//                          leaves the caption empty and the address's type
//   other kinds:           empty caption
// A procedure that fails (logged by the module) leaves its names empty.
namespace velmora::desk {

void fillCandidateCaption(database::Tdb_STOREDPROC& procedures, TCollectionPerson& person);

}  // namespace velmora::desk
