#pragma once

#include <QString>

// What the main window asks of the address card and its entry frames (the
// card's modes, the address dataset ADRESSE, new, save, discard and
// delete). The card implements it and plugs into the window
// (Tfrm_kdr1::setAddressCard); until it does, the window's card commands
// stay disabled.
namespace velmora::desk {

enum class AddressMove { Prior, Next, First, Last };

class AddressCardHost {
 public:
  virtual ~AddressCardHost() = default;

  // Rows of ADRESSE; false while the dataset is closed.
  virtual bool addressDataActive() const = 0;
  virtual int addressCount() const = 0;
  // ADRESSE in browse state (neither insert nor edit).
  virtual bool isBrowsing() const = 0;
  virtual void moveAddress(AddressMove move) = 0;
  // The current address is the first or the last of ADRESSE (both without
  // rows).
  virtual bool atFirstAddress() = 0;
  virtual bool atLastAddress() = 0;

  // "Adresse ändern": TYP of the current address, then ADRESSE into edit
  // state with UPDATED := today.
  virtual int currentType() const = 0;
  virtual void beginEdit() = 0;

  // "Neue Adresse" (NeuerKunde1Click), "Speichern", "Eingaben verwerfen"
  // (SpeedButton10Click), "Adresse löschen".
  virtual void newAddress() = 0;
  virtual void saveAddress() = 0;
  virtual void cancelInput() = 0;
  virtual void deleteAddress() = 0;

  // The card's controls for input or display (Tfrm_kdr1.SetInputMode /
  // SetReadOnlyMode; the window switches its own buttons and menus).
  virtual void setInputMode() = 0;
  virtual void setReadOnlyMode() = 0;
  // While off, changes of ADRESSE do not refresh the card.
  virtual void setRefreshActive(bool active) = 0;

  // INTERNET and SPERRE of the current address; the list lock through
  // TDATA.SetAdressLock (mode 1 locks, 0 releases).
  virtual QString webAddress() const = 0;
  virtual int marketingLock() const = 0;
  virtual void setAddressLock(int mode) = 0;
};

}  // namespace velmora::desk
