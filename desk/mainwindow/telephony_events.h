#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;

// The main window's side of the telephony add-on: the call-state pictures
// of the quick bar, the caller identification with the telephony service's
// lookup, the requests of the active-call window, the assistant's messages,
// the caller-identification test "Weitere..." and the call commands
// "Festnetz anrufen" and "Handy anrufen". The add-on is the one registered
// (telephonyAddon()); without it the handlers do nothing and the commands
// stay disabled.
namespace velmora::desk {

class Tfrm_kdr1;
struct TvelmoraCallInfo;

class TelephonyEvents : public QObject {
  Q_OBJECT

 public:
  // Puts the pictures, hidden, at the end of the window's quick bar.
  explicit TelephonyEvents(Tfrm_kdr1& window);

  QLabel* cti_call = nullptr;       // dialling
  QLabel* cti_connected = nullptr;  // an active call
  QLabel* cti_income = nullptr;     // an incoming call rings
  QLabel* cti_busy = nullptr;       // a redial is pending
  QLabel* cti_tapierror = nullptr;  // the telephony could not be started

  // What the card and the side pages bring (not set: the request or
  // command is not available): the card's call command for TELEFON or
  // HANDY (by the frame of the current address's kind) and whether it has a
  // number to dial (not set: always), the phone number of
  // a new address being entered, and opening the address's contact person
  // for editing (true when it was found).
  std::function<void(const QString& field)> dialCardField;
  std::function<bool(const QString& field)> cardCanDial;
  std::function<void(const QString& number)> setNewAddressPhone;
  std::function<bool(int apId)> editContactPerson;

  // Enables the call commands and "Weitere..." by the card's state and
  // whether the telephony service and the add-on are there.
  void updateCommands(bool browseWithAddress);

 public Q_SLOTS:
  // States: 0 dialling, 1 connected, 2 disconnected, 3 offering, 4 redial
  // pending, 5 call ended.
  void velmTapiAddon1CallStateChange(int state);
  // Kinds: 0 not recognised, 1 the caller's number, 2 the caller's name,
  // 3 withheld, 4 typed on the keypad.
  void velmTapiAddon1CallerId(const QString& CallerId, int kind);
  void velmTapiAddon1NeedNewPersonInfo(int Link1, int Link2, int ObjLinkZ);
  void velmTapiAddon1ProcessRequest(int ProcessId);
  void velmTapiAddon1MerlinMessage();
  void cti_connectedDblClick();
  void cti_callDblClick();
  void cti_busyDblClick();
  void cti_tapierrorClick();
  void Weitere1Click();
  void Festnetzanrufen1Click();
  void Handyanrufen1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* addPicture(const char* name, const QString& symbol, const QString& hint);
  void identifyCaller(TvelmoraCallInfo& call, const QString& callerId);
  // No pending input (a new or edited address is discarded after the
  // question); "at the caller": and the card stands on the call's address.
  bool free();
  bool atTheCaller(const TvelmoraCallInfo& call);
  void runCommand(const char* name);

  Tfrm_kdr1& window_;
};

}  // namespace velmora::desk
