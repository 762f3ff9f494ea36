#pragma once

#include "desk/telephony/call_info.h"

#include <QString>

namespace velmora::db {
class Transaction;
}

// The persons of a call as the call window shows them: the address (first
// person) and its contact person (next person), read from the tenant by key.
namespace velmora::desk {

// Fills the first person from the address; UseFirstPerson says whether the
// address exists. Answers whether it is a company (TYP 0). A failure is
// logged ("CTI: was not able to fill up person one.") and answers false.
bool fillFirstPerson(db::Transaction& transaction, int adressId, TvelmoraCallInfo& call);

// Fills the next person from the contact person; UseNextPerson says whether
// it exists. Raises db::DatabaseError on a failed query.
void fillNextPerson(db::Transaction& transaction, int apId, TvelmoraCallInfo& call);

}  // namespace velmora::desk
