#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace velmora::telephony {

// The state of the line's one call, as the telephony add-on follows it.
// Every change is announced by LineDevice::callStateChanged together with
// its state text (lineStateText), which is what the add-on compares.
enum class CallState {
  Idle,          // no call on the line
  Offering,      // a call comes in and rings here
  Dialling,      // an outgoing call is being set up
  Ringback,      // the far end rings
  Connected,     // both sides talk
  Busy,          // the far end is busy
  Disconnected,  // the call ended (by either side or by the network)
};

// The state text the add-on reads: "OFFERING", "CONNECTED", "DIALING",
// "RINGBACK", "BUSY", "DISCONNECTED", "IDLE". A call that ended because the
// number could not be reached says "DISCONNECTED BAD ADDRESS"
// (LineDevice::callStateChanged carries the full text).
QString lineStateText(CallState state);

// What the caller-id of the current call holds; the values are the flags of
// the telephony standard. A caller with both a number and a name is reported
// with CallerIdAddress | CallerIdName (the add-on takes the number); the
// other flags stand alone, and the add-on ignores other combinations.
enum CallerIdFlag : int {
  CallerIdNone = 0,
  CallerIdBlocked = 0x01,      // withheld by the caller
  CallerIdOutOfArea = 0x02,    // outside the area that reports numbers
  CallerIdName = 0x04,         // the caller's name is known
  CallerIdAddress = 0x08,      // the caller's number is known
  CallerIdPartial = 0x10,      // only part of the number arrived
  CallerIdUnknown = 0x20,      // the network did not say
  CallerIdUnavailable = 0x40,  // the network could not say
};

struct CallerId {
  QString number;
  QString name;
  int flags = CallerIdNone;
  bool operator==(const CallerId&) const = default;
};

// How a line is opened (values of the telephony standard).
enum class MediaMode : int { InteractiveVoice = 4, AutomatedVoice = 8 };
enum class CallPrivilege : int { Monitor = 2, Owner = 4 };

// Why open failed. InvalidMediaMode and ResourceUnavailable are the two the
// add-on treats on their own (a retry with monitor privilege, a reopen);
// every other failure is Failed with a message.
enum class LineOpenError {
  None,
  InvalidMediaMode,     // "LINEERR_INVALMEDIAMODE"
  ResourceUnavailable,  // "LINEERR_RESOURCEUNAVAIL"
  NoSuchLine,           // no line of that name
  Failed,               // anything else: see OpenResult::message
};

struct OpenResult {
  LineOpenError error = LineOpenError::None;
  // A text fit to show; for the two standard errors it starts with the
  // standard's error name ("LINEERR_INVALMEDIAMODE", "LINEERR_RESOURCEUNAVAIL").
  QString message;
  bool ok() const { return error == LineOpenError::None; }
};

// The kind of phone device in use (values of the telephony standard).
enum class PhoneKind : int { None = 0, Handset = 1, Speaker = 2, Headset = 4 };

// The range of a phone device's volume and gain.
inline constexpr int PhoneLevelMax = 65535;

// What the line and its phone device can do.
struct LineCapabilities {
  bool makeCall = false;
  bool answerCall = false;
  bool callerId = false;
  bool holdCall = false;
  bool phone = false;         // a phone device belongs to the line
  bool phoneHook = false;     // its hook switch is reported (hookSwitch)
  bool phoneButtons = false;  // its key presses are reported (phoneKey)
  bool phoneVolume = false;   // its volume can be set
  bool phoneGain = false;     // its gain can be set
  PhoneKind phoneKind = PhoneKind::None;
  bool operator==(const LineCapabilities&) const = default;
};

// The keypad bit of a key event's mode; only keys with it are digits.
inline constexpr int PhoneKeyModeKeypad = 0x08;

// One telephone line of the workstation with at most one call at a time.
// Commands return at once; what became of them arrives as signals, always
// on the thread that owns the object (the main thread). A command that the
// line cannot carry out now (not open, no call, no such capability) returns
// false and sends nothing.
class LineDevice : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~LineDevice() override = default;

  // The lines that can be opened, by name.
  virtual QStringList lineNames() const = 0;
  // What the line of that name can do (all false for an unknown name).
  virtual LineCapabilities capabilities(const QString& lineName) const = 0;

  // Opens the line of that name; an open line is closed first.
  virtual OpenResult open(const QString& lineName, MediaMode mode, CallPrivilege privilege) = 0;
  // Closes the line; a call on it is hung up. Closing a closed line does
  // nothing.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual QString openLineName() const = 0;

  // Places a call to number (digits, optionally with a leading "+").
  virtual bool dial(const QString& number) = 0;
  // Takes the offered call.
  virtual bool answer() = 0;
  // Ends the call in any state (also refuses an offered one).
  virtual bool hangUp() = 0;
  // Puts the connected call on hold, or takes it back.
  virtual bool setHold(bool onHold) = 0;
  virtual bool isOnHold() const = 0;

  // The dialable form of a number for this workstation's location: a
  // canonical number ("+ 49 (030) 123456") becomes what is dialled from
  // here ("030123456" within the country, "0049..." from abroad).
  virtual QString translateNumber(const QString& number) const = 0;

  // The phone device's volume and gain, 0 to PhoneLevelMax; false when the
  // line has no phone device or the level cannot be set.
  virtual bool setPhoneVolume(int level) = 0;
  virtual bool setPhoneGain(int level) = 0;
  virtual int phoneVolume() const = 0;
  virtual int phoneGain() const = 0;

  virtual CallState callState() const = 0;
  // The caller-id of the current call (empty with CallerIdNone when none).
  virtual CallerId callerId() const = 0;

 Q_SIGNALS:
  // The call state changed; stateText is lineStateText(state), or for a
  // call that could not reach its number "DISCONNECTED BAD ADDRESS".
  void callStateChanged(velmora::telephony::CallState state, const QString& stateText);
  // A ring of the offered call; ringNumber counts from 1.
  void incomingCall(int ringNumber);
  // The caller-id of the current call arrived or changed.
  void callerIdReceived(const velmora::telephony::CallerId& callerId);
  // The phone device's hook switch moved.
  void hookSwitch(bool offHook);
  // A key on the phone device; button 0-9 are the digits when mode has
  // PhoneKeyModeKeypad.
  void phoneKey(int mode, int button);
  // The line failed after it was opened (the agent died, the connection
  // dropped); the line is closed when this arrives.
  void lineFailed(const QString& message);
};

}  // namespace velmora::telephony
