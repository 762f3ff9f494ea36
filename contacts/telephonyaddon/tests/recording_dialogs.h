#pragma once

#include "contacts/telephonyaddon/tapi_addon.h"

#include <QStringList>

#include <deque>

// The add-on's windows for tests: records what was asked of them ("call",
// "close call", "connected panel", "manual", "close manual", "busy",
// "assistant", "volume", "about", "beep"), keeps whether the two lasting
// windows are shown, and gives the answers queued for the modal ones.
namespace velmora::contacts::testing {

class RecordingDialogs : public TapiDialogs {
 public:
  QStringList calls;
  bool callShown = false;
  bool lineOpenForAssistant = false;  // when the assistant was shown last
  // The call record's kind when the active-call window was shown last.
  desk::TCallTyp callTypeWhenShown = desk::TCallTyp::ctMakeCall;
  bool manualShown = false;
  std::deque<BusyAnswer> busyAnswers;  // none queued: Cancel
  bool assistantSaves = false;

  void showCallDialog(TvelmTapiAddon& addon) override {
    calls << "call";
    callShown = true;
    callTypeWhenShown = addon.CallInfo().CallTyp;
  }
  void closeCallDialog() override {
    calls << "close call";
    callShown = false;
  }
  bool callDialogShown() const override { return callShown; }
  void showConnectedPanel() override { calls << "connected panel"; }
  void showManualDialDialog(TvelmTapiAddon&) override {
    calls << "manual";
    manualShown = true;
  }
  void closeManualDialDialog() override {
    calls << "close manual";
    manualShown = false;
  }
  bool manualDialDialogShown() const override { return manualShown; }
  BusyAnswer showBusyDialog() override {
    calls << "busy";
    if (busyAnswers.empty()) return {};
    const BusyAnswer answer = busyAnswers.front();
    busyAnswers.pop_front();
    return answer;
  }
  bool showConfigAssistant(TvelmTapiAddon& addon, QWidget*) override {
    calls << "assistant";
    lineOpenForAssistant = addon.LineOpen();
    return assistantSaves;
  }
  void showVolumeDialog(TvelmTapiAddon&) override { calls << "volume"; }
  void showAbout() override { calls << "about"; }
  void beep() override { calls << "beep"; }
};

}  // namespace velmora::contacts::testing
