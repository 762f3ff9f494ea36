#pragma once

#include <functional>
#include <memory>

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::db {
class Transaction;
}
namespace velmora::database {
class TDATA;
struct TPartner;
}  // namespace velmora::database

// Writes a new address and what belongs to it as one unit: the ADRESSE row
// (its key from the database), the own contact-person row of a private
// person, the address's entries of the phone-number index (option UseCTI)
// and the data-field values, all in the session's work transaction, which
// is kept from committing after each statement for that time. Either all of
// it is committed or none of it.
namespace velmora::desk {

struct NewAddressParts {
  // Builds the own contact-person row of a private person from the posted
  // address (null for a company).
  std::function<std::unique_ptr<database::TPartner>()> ownContactPerson;
  // Writes the data-field values of the new address (not set: none).
  std::function<void(db::Transaction& transaction, int adressId)> dataFieldValues;
};

// Posts ADRESSE (in insert state) and writes the parts; gives the new key.
// On failure everything is rolled back, ADRESSE is in insert state again
// with the user's values, and the error propagates.
int writeNewAddress(database::TDATA& data, db::Transaction& work, const core::TvelmOptions& options,
                    const NewAddressParts& parts);

}  // namespace velmora::desk
