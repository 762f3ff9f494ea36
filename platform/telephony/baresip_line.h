#pragma once

#include "platform/telephony/baresip_setup.h"
#include "platform/telephony/ctrl_message.h"
#include "platform/telephony/line_device.h"
#include "platform/telephony/netstring.h"

#include <QHash>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace velmora::telephony {

// The line over a SIP user agent (baresip): open starts the agent with a
// configuration of its own (or connects to a running one) and drives it over
// its TCP control connection (netstring-framed JSON). The agent's call
// events become the line's states; the caller's number is the user part of
// the far end's URI. The line has one name, the account's address of record.
// A SIP line has no phone device: the hook and key signals never come.
class BaresipLine : public LineDevice {
  Q_OBJECT

 public:
  BaresipLine(const SipAccount& account, const BaresipOptions& options, QObject* parent = nullptr);
  ~BaresipLine() override;

  QStringList lineNames() const override;
  LineCapabilities capabilities(const QString& lineName) const override;
  OpenResult open(const QString& lineName, MediaMode mode, CallPrivilege privilege) override;
  void close() override;
  bool isOpen() const override { return open_; }
  QString openLineName() const override { return open_ ? lineName() : QString(); }
  bool dial(const QString& number) override;
  bool answer() override;
  bool hangUp() override;
  bool setHold(bool onHold) override;
  bool isOnHold() const override { return onHold_; }
  QString translateNumber(const QString& number) const override;
  // A SIP line has no phone device whose levels could be set.
  bool setPhoneVolume(int) override { return false; }
  bool setPhoneGain(int) override { return false; }
  int phoneVolume() const override { return 0; }
  int phoneGain() const override { return 0; }
  CallState callState() const override { return state_; }
  CallerId callerId() const override { return callerId_; }

  // The agent's output so far (for error messages and diagnostics).
  QString agentOutput() const { return output_; }
  // Commands sent whose answer has not come yet.
  int commandsAwaitingAnswer() const { return static_cast<int>(pending_.size()); }
  // The last command the agent refused, with its reason ("hold: ..."), empty
  // when none was refused since open.
  QString lastRefusal() const { return lastRefusal_; }
  // The process id of the agent the line started (0 when none runs).
  qint64 agentProcessId() const { return agent_.processId(); }

 private:
  QString lineName() const;
  OpenResult startAgent();
  OpenResult connectControl(int timeoutMs);
  void send(const QString& command, const QString& params = {});
  void readControl();
  void handle(const CtrlMessage& message);
  void handleEvent(const CtrlMessage& event);
  void enter(CallState state, const QString& text = {});
  void fail(const QString& message);
  void stopAgent();

  SipAccount account_;
  BaresipOptions options_;
  std::unique_ptr<QTemporaryDir> tempFolder_;
  QProcess agent_;
  QTcpSocket control_;
  NetstringDecoder decoder_;
  QTimer ringTimer_;
  QHash<QString, QString> pending_;  // token -> command
  int nextToken_ = 1;
  QString output_;
  QString lastRefusal_;
  bool open_ = false;
  bool closing_ = false;
  bool onHold_ = false;
  int rings_ = 0;
  CallState state_ = CallState::Idle;
  CallerId callerId_;
};

}  // namespace velmora::telephony
