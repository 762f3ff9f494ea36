#pragma once

#include "desk/addresssave/address_write.h"
#include "desk/addresssave/duplicate_check.h"

#include <functional>

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// New, save, discard and delete of the current address (ADRESSE of TDATA)
// on the address card.
//
// Modes: browse -> new (NeuerKunde1Click) or edit (BeginEdit) -> browse by
// a successful save, by discard, by the duplicate check's "discard" or by an
// error while starting a new address. A save that fails keeps the input,
// except for a concurrent change, after which the data are read again. A
// save whose connection broke reconnects first and then finds out by the
// address's key whether it reached the database.
// Refresh is off from the start of new, edit or save until their end.
namespace velmora::desk {

class AddressInput;

class AddressSaveSequence {
 public:
  AddressSaveSequence(AddressInput& card, database::TDATA& data, database::TSYSTEMDATA& session,
                      core::TvelmOptions& options);

  // The duplicate check (the Dupscan library by default).
  std::function<unsigned char(const QString& connectString, const DuplicateQuery& query, int dubScore)> duplicateCheck =
      checkNewAddressForDuplicates;
  // Writes the data-field values of an address in the given transaction;
  // not set while the card has no data-field groups.
  std::function<void(db::Transaction&, int adressId)> saveDataFieldValues;

  void NeuerKunde1Click();
  // "Adresse ändern": ADRESSE into edit with UPDATED today, input mode.
  void BeginEdit();
  void Speichern1Click();
  void SpeedButton10Click();
  bool CancelInput(bool Ask);
  void Kundelschen1Click();

  // The private person's own contact-person row as the card shows it.
  std::unique_ptr<database::TPartner> partnerFromCard() const;

 private:
  bool inputState() const;
  // Texts the tenant cannot store get the bubble at their field; false ends the save.
  bool checkStorableText();
  // The frame's input checks (every save) and the duplicate check (a new
  // row only); false ends the save.
  bool checkFrameInput();
  bool checkNewAddress();
  DuplicateQuery duplicateQuery() const;
  void assignCardValues();
  // The address and what belongs to it as one unit (address_write.h).
  void write(bool inserting);
  void finishSave(bool wasNew);
  // The connection broke while saving: reconnects, looks the address up by
  // its key and tells the user whether it was saved (address_save_reconnect.cpp).
  void answerLostConnection(const ConnectionLostDuringSave& lost, bool inserting);
  bool addressStored(int adressId) const;

  AddressInput& card_;
  database::TDATA& data_;
  database::TSYSTEMDATA& session_;
  core::TvelmOptions& options_;
};

}  // namespace velmora::desk
