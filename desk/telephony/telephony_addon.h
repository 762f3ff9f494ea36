#pragma once

#include "desk/telephony/call_info.h"

#include <QString>

#include <functional>

class QWidget;

// What the main window and the telephony service use of the main window's
// telephony add-on (the line, the call record, the call windows). The
// add-on lives above the desk and registers itself for each window it
// serves (setTelephonyAddon); without one the telephony is not available.
namespace velmora::desk {

class TelephonyAddon {
 public:
  virtual ~TelephonyAddon() = default;

  // The current call.
  virtual TvelmoraCallInfo& CallInfo() = 0;

  // The line: whether it is open, opening the configured line (true when it
  // opened), closing it, the configured line name (empty: none set up) and
  // whether the line reports caller numbers.
  virtual bool LineOpen() const = 0;
  virtual bool OpenLine() = 0;
  virtual void CloseLine() = 0;
  virtual QString ConfiguredLineName() const = 0;
  virtual bool HasCallerId() const = 0;

  // Calls: dialling (remembers the number for a redial), hanging up, the
  // canonical form of a number (empty when it has none) and its dialable
  // form at this workstation.
  virtual void MakeCall(const QString& number) = 0;
  virtual void HangUp() = 0;
  virtual QString CanonicalNumber(const QString& number) const = 0;
  virtual QString TranslateNumber(const QString& number) const = 0;

  // The windows: the set-up wizard (true when it saved a configuration),
  // the active-call window.
  virtual bool ShowConfigAssistant(QWidget* owner) = 0;
  virtual void ShowCallDialog() = 0;

  // The last status message of the add-on (what the assistant says).
  virtual QString MerlinMsg() const = 0;

  // Runs the add-on's reaction to a call-state text of the line as if the
  // line had sent it (the caller-identification test "Weitere...").
  virtual void SimulateCallState(const QString& stateText) = 0;
};

// The add-on of the running main window; null when none is registered.
TelephonyAddon* telephonyAddon();
// Registers the add-on (null removes it); the caller keeps the ownership.
// The listeners run after every change.
void setTelephonyAddon(TelephonyAddon* addon);

// A listener of the registration (the options dialog's telephony hooks
// follow it); the id removes it again.
int addTelephonyAddonListener(std::function<void()> listener);
void removeTelephonyAddonListener(int id);

}  // namespace velmora::desk
