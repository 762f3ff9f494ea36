#pragma once

#include "desk/telephony/telephony_addon.h"

#include <QStringList>

#include <stdexcept>

// A telephony add-on for tests: a line that opens or not as told, a real
// call record, and a record of every call, hang-up, call window and
// simulated call state. Canonical and dialable forms are marked so a test
// sees which conversion ran ("+49 <n>", "T:<n>"); an empty canonical form is
// given for the numbers listed in withoutCanonical.
namespace velmora::desk::testing {

class FakeTelephonyAddon : public TelephonyAddon {
 public:
  TvelmoraCallInfo call;
  bool open = false;
  bool opens = true;          // OpenLine succeeds
  bool throwsOnOpen = false;  // OpenLine raises (a failing line device)
  int openAttempts = 0;
  QString lineName = QStringLiteral("SIP 100");
  bool callerId = true;
  bool assistantSaves = false;  // ShowConfigAssistant configures a line that opens
  QStringList withoutCanonical;
  QString merlinText;
  QStringList calls;  // "MakeCall <n>", "HangUp", "ShowConfigAssistant", "ShowCallDialog", "Simulate <s>"

  TvelmoraCallInfo& CallInfo() override { return call; }
  bool LineOpen() const override { return open; }
  bool OpenLine() override {
    ++openAttempts;
    if (throwsOnOpen) {
      throwsOnOpen = false;
      throw std::runtime_error("line device not ready");
    }
    open = opens && !lineName.isEmpty();
    return open;
  }
  void CloseLine() override { open = false; }
  QString ConfiguredLineName() const override { return lineName; }
  bool HasCallerId() const override { return callerId; }
  void MakeCall(const QString& number) override { calls << QStringLiteral("MakeCall ") + number; }
  void HangUp() override { calls << QStringLiteral("HangUp"); }
  QString CanonicalNumber(const QString& number) const override {
    return withoutCanonical.contains(number) ? QString() : QStringLiteral("+49 ") + number;
  }
  QString TranslateNumber(const QString& number) const override { return QStringLiteral("T:") + number; }
  bool ShowConfigAssistant(QWidget*) override {
    calls << QStringLiteral("ShowConfigAssistant");
    if (assistantSaves) {
      lineName = QStringLiteral("SIP 200");
      opens = true;
    }
    return assistantSaves;
  }
  void ShowCallDialog() override { calls << QStringLiteral("ShowCallDialog"); }
  QString MerlinMsg() const override { return merlinText; }
  void SimulateCallState(const QString& stateText) override { calls << QStringLiteral("Simulate ") + stateText; }
};

// Registers the add-on for the lifetime of the object.
class ScopedTelephonyAddon {
 public:
  explicit ScopedTelephonyAddon(TelephonyAddon& addon) { setTelephonyAddon(&addon); }
  ~ScopedTelephonyAddon() { setTelephonyAddon(nullptr); }
  ScopedTelephonyAddon(const ScopedTelephonyAddon&) = delete;
  ScopedTelephonyAddon& operator=(const ScopedTelephonyAddon&) = delete;
};

}  // namespace velmora::desk::testing
