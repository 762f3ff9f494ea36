#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace velmora::desk {

class TFrame_Corp;
class TFrame_PrivatePerson;

// The card's mode: 0 new, 1 edit, 2 browse.
enum TCardMode { cmNew = 0, cmEdit = 1, cmBrowse = 2 };

// The card's own state that new, save, discard and delete read and set.
struct AddressCardState {
  TCardMode mode = cmBrowse;
  int typeBeforeEdit = -1;
  int ownContactPerson = -1;  // AP_ID of the first contact person loaded
  bool addressTypesReloaded = false;
};

// What the new, save, discard and delete sequences need of the address
// card's controls. The card implements it.
class AddressInput {
 public:
  virtual ~AddressInput() = default;

  virtual AddressCardState& cardState() = 0;
  virtual void SetRefreshActive(bool active) = 0;
  // Refresh on with the scope {pages}, then the scope {full} again.
  virtual void refreshPagesOnly() = 0;
  virtual void SetInputMode() = 0;
  virtual void SetReadOnlyMode() = 0;

  // The checked type radio: 0 "Firma", 1 "Herr", 2 "Frau", -1 none; checking
  // runs the radio's click (the fitting frame is shown).
  virtual int checkedType() const = 0;
  virtual void checkType(int typ) = 0;
  virtual TFrame_Corp& companyFrame() = 0;
  virtual TFrame_PrivatePerson& personFrame() = 0;

  // kdr_adrart, and the user chosen in kdr_worker (-1: none).
  virtual QWidget* addressTypeField() = 0;
  virtual QString addressTypeText() const = 0;
  virtual int chosenUser() const = 0;
  virtual void showUser(int userId) = 0;

  // The hint bubble of an input check beside the control.
  virtual void showBubble(QWidget* at, const QString& title, const QString& text) = 0;

  // A new address: data-field reference reset, group tabs refilled, the
  // relation gauge to 0.
  virtual void resetForNewAddress() = 0;
  virtual void SpeedLoad_APs(bool load) = 0;
  // The contact-person entry for a new one of the current address, and
  // whether the program has that entry (until it has, nobody is asked to
  // enter a contact person).
  virtual void editNewContactPerson() = 0;
  virtual bool hasContactPersonEntry() const = 0;
};

}  // namespace velmora::desk
