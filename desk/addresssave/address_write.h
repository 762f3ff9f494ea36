#pragma once

#include "platform/db/database_error.h"
#include "platform/db/value.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::dataset {
class Dataset;
}
namespace velmora::db {
class Transaction;
}
namespace velmora::database {
class TDATA;
struct TPartner;
}  // namespace velmora::database

// Writes an address and what belongs to it as one unit: the ADRESSE row, the
// contact persons that follow a change of kind, the own contact-person row
// of a private person, the address's entries of the phone-number index
// (option UseCTI) and the data-field values, all in the session's work
// transaction, which is kept from committing after each statement for that
// time. Either all of it is committed or none of it.
namespace velmora::desk {

// The user's input: every writable column of ADRESSE but the key.
using AddressInputValues = QHash<QString, db::Value>;

struct AddressWriteParts {
  // Builds the own contact-person row of a private person from the posted
  // address (not set for a company).
  std::function<std::unique_ptr<database::TPartner>()> ownContactPerson;
  // Edit: the row the card holds as the address's own contact person (-1:
  // none) and the kind (TYP) the address had when the edit began.
  int ownContactPersonId = -1;
  int typeBeforeEdit = -1;
  // Writes the data-field values of the address (not set: none).
  std::function<void(db::Transaction& transaction, int adressId)> dataFieldValues;
};

// The connection broke while the unit was written: whether it was committed
// is not known. Nothing of the dataset was restored (that needs the
// connection); the key the row got (-1: none yet) and the input are kept for
// the look-up after reconnecting.
class ConnectionLostDuringSave : public db::DatabaseError {
 public:
  ConnectionLostDuringSave(const db::DatabaseError& cause, int adressId, AddressInputValues input);

  int adressId() const { return adressId_; }
  const AddressInputValues& input() const { return input_; }

 private:
  int adressId_;
  AddressInputValues input_;
};

// Posts ADRESSE (in insert state) and writes the parts; gives the new key.
// On failure everything is rolled back, ADRESSE is in insert state again
// with the user's values, and the error propagates; a lost connection
// raises ConnectionLostDuringSave instead.
int writeNewAddress(database::TDATA& data, db::Transaction& work, const core::TvelmOptions& options,
                    const AddressWriteParts& parts);

// Posts ADRESSE (in edit state), lets the contact persons follow a change of
// kind (to a private person: marked as references; to a company: the own row
// deleted, the others unmarked) and writes the own contact-person row of a
// private person (the only row of the address afterwards) and the parts. On
// failure as writeNewAddress, with ADRESSE in edit state again.
void writeEditedAddress(database::TDATA& data, db::Transaction& work, const core::TvelmOptions& options,
                        const AddressWriteParts& parts);

AddressInputValues addressInput(const dataset::Dataset& adresse);
// Sets the input's values into ADRESSE, which is in insert or edit state.
void takeAddressInput(dataset::Dataset& adresse, const AddressInputValues& input);

}  // namespace velmora::desk
