#include "desk/addresssave/new_address_write.h"

#include "core/options/velm_options.h"
#include "database/datamodule/data_module.h"
#include "database/datamodule/phone_index.h"
#include "database/storedproc/partner.h"
#include "platform/dataset/dataset.h"
#include "platform/db/transaction.h"

#include <QHash>

namespace velmora::desk {

namespace {

using Values = QHash<QString, db::Value>;

Values inputValues(const dataset::Dataset& adresse) {
  Values values;
  for (int i = 0; i < adresse.fieldCount(); ++i) {
    const dataset::Field& field = adresse.field(i);
    if (field.updatable() && !field.isKey()) values.insert(field.fieldName(), field.value());
  }
  return values;
}

// After a rollback the posted row is gone from the database; the dataset
// reads again and takes the user's input into a new insert.
void restoreInput(dataset::Dataset& adresse, const Values& values) {
  if (adresse.State() == dataset::DatasetState::dsInsert) return;  // the post itself failed
  adresse.Refresh();
  adresse.Insert();
  for (auto it = values.begin(); it != values.end(); ++it) adresse.fieldByName(it.key()).setValue(it.value());
}

}  // namespace

int writeNewAddress(database::TDATA& data, db::Transaction& work, const core::TvelmOptions& options,
                    const NewAddressParts& parts) {
  dataset::Dataset& adresse = *data.ADRESSE;
  const Values input = inputValues(adresse);
  try {
    db::UnitOfWork unit(work);
    // The data module would write the index after the post through a
    // transaction of its own; here it belongs to the unit.
    database::TDATA::AddressPhoneIndexSuspension phoneIndexHere(data);
    adresse.Post();
    const int adressId = adresse.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();

    if (parts.ownContactPerson) data.InsertAp(*parts.ownContactPerson());
    if (options.UseCTI) {
      database::writeAddressPhoneIndex(work, adressId, adresse.fieldByName(QStringLiteral("TELEFON")).asString(),
                                       adresse.fieldByName(QStringLiteral("HANDY")).asString());
    }
    if (parts.dataFieldValues) parts.dataFieldValues(work, adressId);
    unit.commit();
    return adressId;
  } catch (...) {
    restoreInput(adresse, input);
    throw;
  }
}

}  // namespace velmora::desk
