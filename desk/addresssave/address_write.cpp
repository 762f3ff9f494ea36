#include "desk/addresssave/address_write.h"

#include "core/options/velm_options.h"
#include "database/datamodule/data_module.h"
#include "database/datamodule/phone_index.h"
#include "database/storedproc/partner.h"
#include "platform/dataset/dataset.h"
#include "platform/db/transaction.h"

namespace velmora::desk {

namespace {

using dataset::DatasetState;

bool isPrivatePerson(int typ) { return typ == 1 || typ == 2; }

// After a rollback the posted row is as before in the database; the dataset
// reads it again and takes the user's input into a new insert or edit.
void restoreInput(dataset::Dataset& adresse, const AddressInputValues& input, bool inserting) {
  const DatasetState state = adresse.State();
  if (state == DatasetState::dsInsert || state == DatasetState::dsEdit) return;  // the post itself failed
  adresse.Refresh();
  if (inserting)
    adresse.Insert();
  else
    adresse.Edit();
  takeAddressInput(adresse, input);
}

// Posts ADRESSE and runs `writeParts` with the address's key in one unit,
// then the phone index and the data-field values.
int writeAsUnit(database::TDATA& data, db::Transaction& work, const core::TvelmOptions& options,
                const AddressWriteParts& parts, const std::function<void(int adressId)>& writeParts) {
  dataset::Dataset& adresse = *data.ADRESSE;
  const bool inserting = adresse.State() == DatasetState::dsInsert;
  const AddressInputValues input = addressInput(adresse);
  int adressId = inserting ? -1 : data.CurrentAdressId();
  try {
    db::UnitOfWork unit(work);
    // The data module would write the index after the post through a
    // transaction of its own; here it belongs to the unit.
    database::TDATA::AddressPhoneIndexSuspension phoneIndexHere(data);
    adresse.Post();
    adressId = adresse.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
    writeParts(adressId);
    if (options.UseCTI) {
      database::writeAddressPhoneIndex(work, adressId, adresse.fieldByName(QStringLiteral("TELEFON")).asString(),
                                       adresse.fieldByName(QStringLiteral("HANDY")).asString());
    }
    if (parts.dataFieldValues) parts.dataFieldValues(work, adressId);
    unit.commit();
    return adressId;
  } catch (const db::DatabaseError& e) {
    if (e.isLostConnection()) throw ConnectionLostDuringSave(e, adressId, input);
    restoreInput(adresse, input, inserting);
    throw;
  } catch (...) {
    restoreInput(adresse, input, inserting);
    throw;
  }
}

}  // namespace

ConnectionLostDuringSave::ConnectionLostDuringSave(const db::DatabaseError& cause, int adressId,
                                                   AddressInputValues input)
    : db::DatabaseError(cause), adressId_(adressId), input_(std::move(input)) {}

AddressInputValues addressInput(const dataset::Dataset& adresse) {
  AddressInputValues values;
  for (int i = 0; i < adresse.fieldCount(); ++i) {
    const dataset::Field& field = adresse.field(i);
    if (field.updatable() && !field.isKey()) values.insert(field.fieldName(), field.value());
  }
  return values;
}

void takeAddressInput(dataset::Dataset& adresse, const AddressInputValues& input) {
  for (auto it = input.begin(); it != input.end(); ++it) adresse.fieldByName(it.key()).setValue(it.value());
}

int writeNewAddress(database::TDATA& data, db::Transaction& work, const core::TvelmOptions& options,
                    const AddressWriteParts& parts) {
  return writeAsUnit(data, work, options, parts, [&](int) {
    if (parts.ownContactPerson) data.InsertAp(*parts.ownContactPerson());
  });
}

void writeEditedAddress(database::TDATA& data, db::Transaction& work, const core::TvelmOptions& options,
                        const AddressWriteParts& parts) {
  writeAsUnit(data, work, options, parts, [&](int) {
    const int before = parts.typeBeforeEdit;
    const int now = data.ADRESSE->fieldByName(QStringLiteral("TYP")).value().toInt();
    if (before == 0 && isPrivatePerson(now)) data.SetApReference();
    if (isPrivatePerson(before) && now == 0) data.ClearApReference();
    if (parts.ownContactPerson) data.UpdateAp(parts.ownContactPersonId, *parts.ownContactPerson());
  });
}

}  // namespace velmora::desk
