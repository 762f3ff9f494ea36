#pragma once

#include "platform/telephony/line_device.h"

#include <QStringList>

namespace velmora::telephony {

// A line device without hardware, for tests and for workstations without a
// telephone. It keeps the call state as a real line would, answers the
// commands it is given and records each of them (commands()). The far end
// and the phone are played through the inject... functions. Signals are
// sent at once, inside the command or injection that caused them.
class SimulatedLine : public LineDevice {
  Q_OBJECT

 public:
  static QString defaultLineName() { return QStringLiteral("Simulierte Leitung"); }

  explicit SimulatedLine(QObject* parent = nullptr);
  SimulatedLine(const QStringList& lineNames, const LineCapabilities& capabilities, QObject* parent = nullptr);

  QStringList lineNames() const override { return lineNames_; }
  LineCapabilities capabilities(const QString& lineName) const override;
  OpenResult open(const QString& lineName, MediaMode mode, CallPrivilege privilege) override;
  void close() override;
  bool isOpen() const override { return !openLine_.isEmpty(); }
  QString openLineName() const override { return openLine_; }
  bool dial(const QString& number) override;
  bool answer() override;
  bool hangUp() override;
  bool setHold(bool onHold) override;
  bool isOnHold() const override { return onHold_; }
  QString translateNumber(const QString& number) const override;
  bool setPhoneVolume(int level) override;
  bool setPhoneGain(int level) override;
  int phoneVolume() const override { return volume_; }
  int phoneGain() const override { return gain_; }
  CallState callState() const override { return state_; }
  CallerId callerId() const override { return callerId_; }

  // Every command received, in order, as one text each: "open <line> <media
  // mode> <privilege>", "close", "dial <number>", "answer", "hangup",
  // "hold", "unhold". Refused commands are recorded too.
  const QStringList& commands() const { return commands_; }
  // The number of the last call placed.
  QString dialledNumber() const { return dialledNumber_; }
  MediaMode openMediaMode() const { return mediaMode_; }
  CallPrivilege openPrivilege() const { return privilege_; }

  // The calling code of the workstation's country for translateNumber.
  void setLocalCountry(const QString& country) { localCountry_ = country; }
  // The next open fails with this error (once).
  void failNextOpen(LineOpenError error, const QString& message);
  // Calls placed from now on find the far end busy ("BUSY" after "DIALING").
  void setFarEndBusy(bool busy) { farEndBusy_ = busy; }
  // A call comes in with this caller-id and rings once (incomingCall(1),
  // then callerIdReceived). Refused (false) when the line is closed or busy.
  bool injectIncomingCall(const CallerId& callerId);
  // The offered call rings once more; returns the ring number (0 when no call
  // is offered).
  int injectRing();
  // The far end takes the call placed from here.
  bool injectFarEndAnswers();
  // The far end hangs up.
  bool injectFarEndHangsUp();
  // The line reports a state text of its own; the state follows the text's
  // first word when it names one, the text is passed on as it stands.
  void injectStateText(const QString& text);
  void injectHook(bool offHook) { Q_EMIT hookSwitch(offHook); }
  void injectKey(int mode, int button) { Q_EMIT phoneKey(mode, button); }

 private:
  void enter(CallState state, const QString& text = {});
  bool record(const QString& command, bool accepted);

  QStringList lineNames_;
  LineCapabilities capabilities_;
  QString openLine_;
  MediaMode mediaMode_ = MediaMode::InteractiveVoice;
  CallPrivilege privilege_ = CallPrivilege::Owner;
  CallState state_ = CallState::Idle;
  CallerId callerId_;
  bool onHold_ = false;
  bool farEndBusy_ = false;
  bool outgoing_ = false;
  int rings_ = 0;
  int volume_ = 0;
  int gain_ = 0;
  QString localCountry_ = QStringLiteral("49");
  QString dialledNumber_;
  QStringList commands_;
  LineOpenError nextOpenError_ = LineOpenError::None;
  QString nextOpenMessage_;
};

}  // namespace velmora::telephony
