#pragma once

#include "database/strings/inf_common.h"

#include <memory>

namespace velmora::db {
class Transaction;
}
namespace velmora::dataset {
class Dataset;
}

// The lookup lists taken from the central address data module: the address
// types and the data fields of kind 2. They read the module through this
// interface, which the module implements with its own datasets (DB_ADRART,
// and the list that OpenDataFieldsOfKind2 opens); AddressDataQueries reads
// the same rows with datasets of its own where no module is at hand.
namespace velmora::database {

class AddressDataLists {
 public:
  virtual ~AddressDataLists() = default;

  // The open dataset of the address types (ADRART_ID, ADRARTBEZ).
  virtual dataset::Dataset& AddressTypes() = 0;
  // Opens the list of the data fields of kind 2 (EIGENSCHAFT rows with
  // EART = 2) and returns it; the caller closes it.
  virtual dataset::Dataset& OpenDataFieldsOfKind2() = 0;
};

// One item per address type, in the dataset's order: text and
// Text := ADRARTBEZ, Id := ADRART_ID.
InfList GetAdrArtList(AddressDataLists& data);

// One item per data field of kind 2: Id := EIGENSCHAFT_ID,
// Text := EIGENSCHAFT_NAME. The list is closed again afterwards, also when
// reading it fails.
InfList GetEigenschaftenOfKind2(AddressDataLists& data);

// The two lists as plain read-only queries on a transaction (the session's
// work transaction). The address types are read anew on every call, so a
// type another user added shows up.
class AddressDataQueries : public AddressDataLists {
 public:
  explicit AddressDataQueries(db::Transaction& transaction);
  ~AddressDataQueries() override;

  dataset::Dataset& AddressTypes() override;
  dataset::Dataset& OpenDataFieldsOfKind2() override;

 private:
  std::unique_ptr<dataset::Dataset> addressTypes_;
  std::unique_ptr<dataset::Dataset> dataFieldsOfKind2_;
};

}  // namespace velmora::database
