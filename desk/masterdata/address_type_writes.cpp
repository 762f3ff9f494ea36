#include "desk/masterdata/address_type_writes.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/db/transaction.h"
#include "platform/ui/wait_cursor.h"

namespace velmora::desk {

namespace {

const QString kName = QStringLiteral("ADRARTBEZ");

bool editing(const dataset::Dataset& set) {
  return set.State() == dataset::DatasetState::dsEdit || set.State() == dataset::DatasetState::dsInsert;
}

// The list read again; a failure is only logged (the write is over).
void reopen(dataset::Dataset& types) {
  try {
    types.Close();
    types.Open();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_adressart.btn_saveClick"));
  }
}

// A conflict with another user: the row changed (the post found no row) or
// a row the write needs is locked by someone else's open work.
AddressTypeWrite failureOf(const std::exception& e, const char* place) {
  const auto* database = dynamic_cast<const db::DatabaseError*>(&e);
  if (database && (dynamic_cast<const db::ConcurrentChange*>(&e) || database->isConcurrencyConflict()))
    return {AddressTypeWriteResult::ConcurrentChange, QString()};
  core::ConsoleLogException(e, QLatin1String(place));
  return {AddressTypeWriteResult::Failed, QString::fromUtf8(e.what())};
}

void renameInAddresses(database::TDATA& data, const QString& oldName, const QString& newName) {
  ui::WaitCursor hourglass;
  try {
    data.RenameAdrArt(oldName, newName);
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("error while changing adressart"), 1);
    throw;
  }
}

}  // namespace

AddressTypeWrite saveAddressType(database::TDATA& data, database::TSYSTEMDATA& session, const QString& rememberedName) {
  dataset::Dataset& types = *data.DB_ADRART;
  if (!editing(types)) return {};
  const bool rename =
      types.State() == dataset::DatasetState::dsEdit && types.fieldByName(kName).asString() != rememberedName;
  try {
    db::Transaction* work = session.IBOTransaction();
    if (work == nullptr) throw db::DatabaseError(QStringLiteral("Keine Verbindung zur Mandantendatenbank."));
    // The rename first: when it fails, the row is still being edited and
    // keeps the user's input.
    db::UnitOfWork unit(*work);
    if (rename) renameInAddresses(data, rememberedName, types.fieldByName(kName).asString());
    types.Post();
    unit.commit();
  } catch (const std::exception& e) {
    // A failure after the post (the commit) rolled back a row the dataset
    // already shows as stored.
    if (!editing(types)) reopen(types);
    return failureOf(e, "Tqv_adressart.btn_saveClick");
  }
  session.AfterWrite();
  reopen(types);
  return {};
}

AddressTypeWrite deleteAddressType(database::TDATA& data, database::TSYSTEMDATA& session) {
  dataset::Dataset& types = *data.DB_ADRART;
  if (!types.Active() || types.IsEmpty()) return {};
  try {
    types.Delete();
  } catch (const std::exception& e) {
    return failureOf(e, "Tqv_adressart.btn_delClick");
  }
  session.AfterWrite();
  return {};
}

}  // namespace velmora::desk
