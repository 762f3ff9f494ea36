#pragma once

namespace velmora::db {
class Connection;
}

// Deleting a contact person together with everything that points at it: its
// appointments (TERMIN.AP), its rows of the phone-number index (OBJLINKZ
// kinds 3 and 5, LINK1_ID), the relationships that name it (RELATIONSHIP.ID3)
// with the partner rows of their chains, and the person itself (AP). All of
// it happens in one transaction of its own: another connection sees the
// person with all its links or nothing of them.
namespace velmora::database {

enum class ContactPersonDeletion {
  Deleted,   // the person and its links are gone
  NotFound,  // no such person (another user deleted it meanwhile): nothing written
  Failed,    // the transaction failed and was rolled back; the error is logged
};

ContactPersonDeletion DeleteContactPerson(db::Connection& connection, int ApId);

}  // namespace velmora::database
