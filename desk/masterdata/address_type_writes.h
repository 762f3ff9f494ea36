#pragma once

#include <QString>

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// The writes of the address types editor on TDATA.DB_ADRART, apart from its
// window. Addresses and contact persons refer to a type by its name, so a
// new name reaches them through the stored procedure ADRART_UPDATE; the
// type's row and its addresses change in one unit of work on the session's
// work transaction: another connection sees all of them renamed or none.
namespace velmora::desk {

enum class AddressTypeWriteResult {
  Done,              // written and committed (or there was nothing to write)
  ConcurrentChange,  // another user changed the row or holds an address of the type
  Failed,            // any other error; nothing was changed
};

struct AddressTypeWrite {
  AddressTypeWriteResult result = AddressTypeWriteResult::Done;
  QString error;  // the database's message for Failed
};

// Posts the row DB_ADRART is inserting or editing. A row in edit state whose
// name differs from rememberedName (its name when editing began) first
// renames the type in its addresses (TDATA.RenameAdrArt); a failure of that
// is logged as "error while changing adressart". After a commit: AfterWrite,
// and DB_ADRART is closed and opened again. When the write did not happen,
// the row keeps the user's input unless the failure came after the post.
AddressTypeWrite saveAddressType(database::TDATA& data, database::TSYSTEMDATA& session, const QString& rememberedName);

// Deletes the current row of DB_ADRART and calls AfterWrite. The addresses
// keep the name of the deleted type.
AddressTypeWrite deleteAddressType(database::TDATA& data, database::TSYSTEMDATA& session);

}  // namespace velmora::desk
