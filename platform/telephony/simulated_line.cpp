/*
 * Plays a telephone line in memory. Dialling, answering and hanging up check the line and the call
 * state, log the command and then move the state through enter(). The far end is played through
 * the same enter(). Slots run inside these calls and can act on the line before they return.
 */
#include "platform/telephony/simulated_line.h"

#include "platform/telephony/dialable_number.h"

namespace velmora::telephony {

namespace {
LineCapabilities fullLine() {
  LineCapabilities caps;
  caps.makeCall = caps.answerCall = caps.callerId = caps.holdCall = true;
  caps.phone = caps.phoneHook = caps.phoneButtons = caps.phoneVolume = caps.phoneGain = true;
  caps.phoneKind = PhoneKind::Handset;
  return caps;
}

// Busy counts as active, so a call that met a busy far end must be hung up before the next dial; a
// Disconnected one need not be.
bool callActive(CallState state) { return state != CallState::Idle && state != CallState::Disconnected; }
}  // namespace

SimulatedLine::SimulatedLine(QObject* parent) : SimulatedLine({defaultLineName()}, fullLine(), parent) {}

SimulatedLine::SimulatedLine(const QStringList& lineNames, const LineCapabilities& capabilities, QObject* parent)
    : LineDevice(parent), lineNames_(lineNames), capabilities_(capabilities) {}

LineCapabilities SimulatedLine::capabilities(const QString& lineName) const {
  return lineNames_.contains(lineName) ? capabilities_ : LineCapabilities{};
}

bool SimulatedLine::record(const QString& command, bool accepted) {
  commands_.append(command);
  return accepted;
}

// The state is stored before the signal, so a slot that asks callState() gets the new one. A hold
// ends with its call; otherwise the next call would start as held.
void SimulatedLine::enter(CallState state, const QString& text) {
  state_ = state;
  if (state == CallState::Idle || state == CallState::Disconnected) onHold_ = false;
  Q_EMIT callStateChanged(state, text.isEmpty() ? lineStateText(state) : text);
}

void SimulatedLine::failNextOpen(LineOpenError error, const QString& message) {
  nextOpenError_ = error;
  nextOpenMessage_ = message;
}

OpenResult SimulatedLine::open(const QString& lineName, MediaMode mode, CallPrivilege privilege) {
  // Logged before any check, so failed attempts show too. A line already open is closed first,
  // which logs "close" after this "open", and it stays closed if the new open fails.
  commands_.append(
      QStringLiteral("open %1 %2 %3").arg(lineName).arg(static_cast<int>(mode)).arg(static_cast<int>(privilege)));
  if (isOpen()) close();
  // The prepared error is used up before the name is looked at, so it strikes an unknown line too,
  // and the following open is back to normal.
  if (nextOpenError_ != LineOpenError::None) {
    OpenResult failed{nextOpenError_, nextOpenMessage_};
    nextOpenError_ = LineOpenError::None;
    nextOpenMessage_.clear();
    return failed;
  }
  if (!lineNames_.contains(lineName))
    return {LineOpenError::NoSuchLine, QStringLiteral("Die Leitung \"%1\" gibt es nicht.").arg(lineName)};
  openLine_ = lineName;
  mediaMode_ = mode;
  privilege_ = privilege;
  return {};
}

void SimulatedLine::close() {
  commands_.append(QStringLiteral("close"));
  if (!isOpen()) return;
  // A connected call reports Disconnected and then Idle, an already disconnected one just Idle.
  // openLine_ is cleared last, so slots on these signals still find the line open.
  if (callActive(state_)) enter(CallState::Disconnected);
  if (state_ != CallState::Idle) enter(CallState::Idle);
  openLine_.clear();
}

bool SimulatedLine::dial(const QString& number) {
  const QString command = QStringLiteral("dial %1").arg(number);
  if (!isOpen() || !capabilities_.makeCall || callActive(state_) || number.isEmpty()) return record(command, false);
  record(command, true);
  // These fields are set before the first signal, so that a slot does not find the previous
  // caller's id on an outgoing call.
  dialledNumber_ = number;
  outgoing_ = true;
  callerId_ = {};
  enter(CallState::Dialling);
  enter(farEndBusy_ ? CallState::Busy : CallState::Ringback);
  return true;
}

bool SimulatedLine::answer() {
  if (!isOpen() || !capabilities_.answerCall || state_ != CallState::Offering)
    return record(QStringLiteral("answer"), false);
  record(QStringLiteral("answer"), true);
  enter(CallState::Connected);
  return true;
}

bool SimulatedLine::hangUp() {
  if (!isOpen() || state_ == CallState::Idle) return record(QStringLiteral("hangup"), false);
  record(QStringLiteral("hangup"), true);
  if (state_ != CallState::Disconnected) enter(CallState::Disconnected);
  enter(CallState::Idle);
  rings_ = 0;
  return true;
}

bool SimulatedLine::setHold(bool onHold) {
  const QString command = onHold ? QStringLiteral("hold") : QStringLiteral("unhold");
  if (!isOpen() || !capabilities_.holdCall || state_ != CallState::Connected || onHold_ == onHold)
    return record(command, false);
  record(command, true);
  onHold_ = onHold;
  return true;
}

QString SimulatedLine::translateNumber(const QString& number) const { return dialableNumber(number, localCountry_); }

bool SimulatedLine::setPhoneVolume(int level) {
  if (!isOpen() || !capabilities_.phoneVolume || level < 0 || level > PhoneLevelMax) return false;
  volume_ = level;
  return true;
}

bool SimulatedLine::setPhoneGain(int level) {
  if (!isOpen() || !capabilities_.phoneGain || level < 0 || level > PhoneLevelMax) return false;
  gain_ = level;
  return true;
}

bool SimulatedLine::injectIncomingCall(const CallerId& callerId) {
  if (!isOpen() || callActive(state_)) return false;
  outgoing_ = false;
  callerId_ = callerId;
  rings_ = 0;
  enter(CallState::Offering);
  // rings_ was set to 0, so this ring is number 1. If a slot answered on Offering, no ring is
  // sent, yet the caller id still is.
  injectRing();
  Q_EMIT callerIdReceived(callerId_);
  return true;
}

int SimulatedLine::injectRing() {
  if (state_ != CallState::Offering) return 0;
  Q_EMIT incomingCall(++rings_);
  return rings_;
}

bool SimulatedLine::injectFarEndAnswers() {
  // outgoing_ is checked as well because injectStateText() can set Ringback for a call that was
  // not dialled.
  if (!outgoing_ || state_ != CallState::Ringback) return false;
  enter(CallState::Connected);
  return true;
}

bool SimulatedLine::injectFarEndHangsUp() {
  if (!callActive(state_)) return false;
  enter(CallState::Disconnected);
  return true;
}

void SimulatedLine::injectStateText(const QString& text) {
  // "BUSY LINE" has the first word "BUSY", so the state becomes Busy and the whole text is passed
  // on.
  const QString word = text.section(QLatin1Char(' '), 0, 0);
  for (CallState state : {CallState::Idle, CallState::Offering, CallState::Dialling, CallState::Ringback,
                          CallState::Connected, CallState::Busy, CallState::Disconnected}) {
    if (lineStateText(state) == word) {
      enter(state, text);
      return;
    }
  }
  Q_EMIT callStateChanged(state_, text);
}

}  // namespace velmora::telephony
