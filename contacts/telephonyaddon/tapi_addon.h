#pragma once

#include "contacts/telephonyconfig/tapi_info.h"
#include "desk/telephony/call_info.h"
#include "desk/telephony/telephony_addon.h"
#include "platform/telephony/line_device.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

// The program's telephony over one line device (the "control"): opens the
// configured line, finds out what line and phone can do, places calls,
// translates numbers, follows the call states, reports caller ids, answers
// automatically after a number of rings, offers a redial when the far end
// is busy, collects digits typed on the phone, holds calls and sets the
// phone's volume. It talks to the user through TapiDialogs (the windows of
// contacts/telephonydialogs) and tells the main window what happens through
// its signals. Main thread only.
namespace velmora::contacts {

class TvelmTapiAddon;

// TvelmCallState values of callStateChange.
enum TvelmCallState : int {
  csDialling = 0,
  csConnected = 1,
  csDisconnected = 2,
  csOffering = 3,
  csRedialScheduled = 4,
  csCallEnded = 5,  // the redial timer elapsed or the redial was cancelled
};

// TCallIdTyp values of callerId.
enum TCallIdTyp : int {
  ciLimited = 0,   // out of area, partial, unknown or unavailable
  ciNumber = 1,    // the caller's number
  ciName = 2,      // the caller's name
  ciWithheld = 3,  // "Unterdrückt (CLIP)."
  ciTyped = 4,     // typed on the phone's keypad
};

enum class TPhoneTyp { pHandset, pSpeaker, pHeadset };

// What the busy dialog answered.
struct BusyAnswer {
  enum Kind { Schedule, Now, Cancel } kind = Cancel;
  int delayMs = 180000;  // Schedule: 0 to 900000
};

// The windows the add-on shows. The widgets live in
// contacts/telephonydialogs; tests give a recording stand-in.
class TapiDialogs {
 public:
  virtual ~TapiDialogs() = default;
  // The active-call window: created and shown without being modal, bound to
  // the add-on (it refreshes from CallInfo() on callInfoChange); closed and
  // released; whether it is shown; its three panels.
  virtual void showCallDialog(TvelmTapiAddon& addon) = 0;
  virtual void closeCallDialog() = 0;
  virtual bool callDialogShown() const = 0;
  virtual void showConnectedPanel() = 0;  // incoming and redial panels hidden, call panel shown
  // The manual-dial window; showManualDialDialog returns at once (the
  // window stays while digits arrive); close releases it.
  virtual void showManualDialDialog(TvelmTapiAddon& addon) = 0;
  virtual void closeManualDialDialog() = 0;
  virtual bool manualDialDialogShown() const = 0;
  virtual BusyAnswer showBusyDialog() = 0;
  // The set-up wizard; true when "Fertig" saved the configuration.
  virtual bool showConfigAssistant(TvelmTapiAddon& addon, QWidget* owner) = 0;
  virtual void showVolumeDialog(TvelmTapiAddon& addon) = 0;
  virtual void showAbout() = 0;
  virtual void beep() = 0;
};

class TvelmTapiAddon : public QObject, public desk::TelephonyAddon {
  Q_OBJECT

 public:
  // Create: ApplicationName "Velmora3", the configuration loaded for it (a
  // registry that cannot be read leaves it untested and says why in
  // StatusMessages), a new call record, Interval 0, no windows shown, the
  // redial timer off.
  explicit TvelmTapiAddon(QObject* parent = nullptr);
  ~TvelmTapiAddon() override;

  // The control: binds its signals; with a tested configuration and a line
  // name the hardware detection runs. The add-on does not own it.
  void SetTapiPro(telephony::LineDevice* control);
  telephony::LineDevice* TapiPro() const { return control_; }
  // The windows (owned by the add-on); null: no window is ever shown.
  void setDialogs(std::unique_ptr<TapiDialogs> dialogs);
  TapiDialogs* dialogs() const { return dialogs_.get(); }

  // The configuration; throws std::runtime_error "No Application Name ist
  // set; Tapi Off." while ApplicationName is empty.
  vMTapiInfo& Information();
  vmSERVICE_LIST& TapiServices() { return services_; }
  QString ApplicationName = kTapiApplicationName;
  TPhoneTyp PhoneType = TPhoneTyp::pHandset;
  QString ManuellNumber;
  // The status messages of the hardware detection and the call window.
  QStringList& StatusMessages() { return statusMessages_; }

  // Whether the windows are shown (as the dialogs tell); setting true shows
  // a window not shown, false closes a shown one.
  bool CallDlgShow() const;
  void setCallDlgShow(bool shown);  // false closes the active-call window
  bool ManDlgShow() const;
  void setManDlgShow(bool shown);  // false closes the manual-dial window

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);  // schedules a redial unless 0
  // The active-call window's answers to a scheduled redial. Cancel ("Abbrechen",
  // and "Auflegen" in its menu): the timer stops, CallTyp ctMakeCall,
  // callStateChange(csCallEnded), the line closes and the window too. Now
  // ("Neuer Versuch"): the timer stops, the number is dialled again when the
  // line is open, and the window closes.
  void CancelRedial();
  void RedialNow();
  QTimer& redialTimer() { return redialTimer_; }
  void setMerlinMsg(const QString& message);  // fires merlinMessage

  // desk::TelephonyAddon
  desk::TvelmoraCallInfo& CallInfo() override { return callInfo_; }
  bool LineOpen() const override;
  bool OpenLine() override;
  void CloseLine() override;
  // Ends the call's use of the line: the line is closed and, when it was
  // open, opened again on the next turn of the event loop, so that the next
  // caller is seen (a closed line reports no calls).
  void CloseLineAfterCall();
  QString ConfiguredLineName() const override;
  bool HasCallerId() const override { return services_.CallerID; }
  // CanonicalNumber: the country code is the user's "iCountry" in
  // "\Control Panel\International\" ("49" when empty).
  void MakeCall(const QString& number) override;
  void HangUp() override;
  QString CanonicalNumber(const QString& number) const override;
  QString TranslateNumber(const QString& number) const override;
  bool ShowConfigAssistant(QWidget* owner) override;
  void ShowCallDialog() override;  // a shown window stays as it is
  QString MerlinMsg() const override { return merlinMsg_; }
  void SimulateCallState(const QString& stateText) override { onCallState(stateText); }

  void AnswerCall();
  void Redial();
  void ShowBusyDialog();
  void ShowManualDialDialog();
  void ShowVolumeDialog();
  void ShowAbout();
  // The number dialled last (Redial dials it again).
  QString lastDialledNumber() const { return lastDialled_; }
  // How OpenLine opened the line (the call window disables taking a call
  // that the line only monitors); meaningful while LineOpen().
  telephony::MediaMode OpenMediaMode() const { return openMediaMode_; }
  telephony::CallPrivilege OpenCallPrivilege() const { return openPrivilege_; }
  // Whether AnswerCall can take a call now.
  bool CanAnswer() const;
  // The volume dialog's "Weiter": both levels go into the configuration
  // (not saved) and to the phone device.
  void SetPhoneLevels(int volume, int gain);

  // The handlers of the control's events (public so that the call window
  // and tests reach them as the control does).
  void onCallState(const QString& stateText);
  void onIncomingCall(int ringNumber);
  void onCallerId(const telephony::CallerId& callerId);
  void onHookSwitch(bool offHook);
  void onPhoneKey(int mode, int button);

 Q_SIGNALS:
  void callerId(const QString& text, int kind);  // OnCallerId (kind: TCallIdTyp)
  void needNewPersonInfo(int link1, int link2Id, int objLinkZ);
  void callInfoChange(int processId);
  void processRequest(int processId);
  void callStateChange(int state);  // TvelmCallState
  void merlinMessage();

 private:
  void detectHardware();
  void redialTimerElapsed();
  void reportCallerId(const telephony::CallerId& callerId);
  void stopRedialTimer();
  QString countryCode() const;

  telephony::LineDevice* control_ = nullptr;
  std::unique_ptr<TapiDialogs> dialogs_;
  vMTapiInfo info_;
  vmSERVICE_LIST services_;
  desk::TvelmoraCallInfo callInfo_;
  QStringList statusMessages_;
  QString lastDialled_;
  QString merlinMsg_;
  telephony::CallerId reportedCallerId_;  // of the current call
  unsigned interval_ = 0;
  telephony::MediaMode openMediaMode_ = telephony::MediaMode::InteractiveVoice;
  telephony::CallPrivilege openPrivilege_ = telephony::CallPrivilege::Owner;
  QTimer redialTimer_;
};

}  // namespace velmora::contacts
