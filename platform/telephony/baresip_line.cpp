#include "platform/telephony/baresip_line.h"

#include "platform/telephony/dialable_number.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

namespace velmora::telephony {

namespace {
constexpr qsizetype MaxKeptOutput = 16 * 1024;

bool writePrivateFile(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return file.write(text.toUtf8()) >= 0 && file.flush();
}

bool callActive(CallState state) { return state != CallState::Idle && state != CallState::Disconnected; }
}  // namespace

BaresipLine::BaresipLine(const SipAccount& account, const BaresipOptions& options, QObject* parent)
    : LineDevice(parent), account_(account), options_(options) {
  agent_.setProcessChannelMode(QProcess::MergedChannels);
  connect(&agent_, &QProcess::readyRead, this, [this] {
    output_ += QString::fromUtf8(agent_.readAll());
    if (output_.size() > MaxKeptOutput) output_ = output_.right(MaxKeptOutput);
  });
  connect(&agent_, &QProcess::finished, this, [this] {
    if (open_ && !closing_) fail(QStringLiteral("Der SIP-Agent hat sich beendet."));
  });
  connect(&control_, &QTcpSocket::readyRead, this, &BaresipLine::readControl);
  connect(&control_, &QTcpSocket::disconnected, this, [this] {
    if (open_ && !closing_) fail(QStringLiteral("Die Verbindung zum SIP-Agenten ist abgebrochen."));
  });
  ringTimer_.setInterval(options_.ringIntervalMs);
  connect(&ringTimer_, &QTimer::timeout, this, [this] {
    if (state_ == CallState::Offering)
      Q_EMIT incomingCall(++rings_);
    else
      ringTimer_.stop();
  });
}

BaresipLine::~BaresipLine() {
  closing_ = true;
  stopAgent();
}

QString BaresipLine::lineName() const { return QStringLiteral("sip:%1@%2").arg(account_.user, account_.domain); }

QStringList BaresipLine::lineNames() const { return {lineName()}; }

LineCapabilities BaresipLine::capabilities(const QString& lineName) const {
  LineCapabilities caps;
  if (lineName != this->lineName()) return caps;
  caps.makeCall = caps.answerCall = caps.callerId = caps.holdCall = true;
  return caps;
}

OpenResult BaresipLine::open(const QString& lineName, MediaMode, CallPrivilege) {
  if (open_) close();
  if (lineName != this->lineName())
    return {LineOpenError::NoSuchLine, QStringLiteral("Die Leitung \"%1\" gibt es nicht.").arg(lineName)};
  decoder_ = NetstringDecoder();
  pending_.clear();
  output_.clear();
  lastRefusal_.clear();
  closing_ = false;
  OpenResult result = options_.program.isEmpty() ? connectControl(options_.startTimeoutMs) : startAgent();
  if (!result.ok()) {
    closing_ = true;
    stopAgent();
    return result;
  }
  open_ = true;
  state_ = CallState::Idle;
  return result;
}

OpenResult BaresipLine::startAgent() {
  QString folder = options_.configFolder;
  if (folder.isEmpty()) {
    tempFolder_ = std::make_unique<QTemporaryDir>();
    if (!tempFolder_->isValid())
      return {LineOpenError::Failed,
              QStringLiteral("Kein Ordner für den SIP-Agenten: %1").arg(tempFolder_->errorString())};
    folder = tempFolder_->path();
  } else if (!QDir().mkpath(folder)) {
    return {LineOpenError::Failed, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(folder)};
  }
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!writePrivateFile(folder + QStringLiteral("/config"), baresipConfigText(options_)) ||
      !writePrivateFile(folder + QStringLiteral("/accounts"), baresipAccountsText(account_, options_)))
    return {LineOpenError::Failed,
            QStringLiteral("Die Einstellungen des SIP-Agenten können nicht in %1 geschrieben werden.").arg(folder)};

  agent_.setProgram(options_.program);
  agent_.setArguments(baresipArguments(folder));
  agent_.setStandardInputFile(QProcess::nullDevice());
  // The agent ends with the program, also when the program is killed: a
  // left-over agent would hold the line's ports and the next start could
  // not open the line.
  agent_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  agent_.start();
  if (!agent_.waitForStarted(options_.startTimeoutMs))
    return {LineOpenError::Failed, QStringLiteral("Der SIP-Agent \"%1\" kann nicht gestartet werden: %2")
                                       .arg(options_.program, agent_.errorString())};
  return connectControl(options_.startTimeoutMs);
}

OpenResult BaresipLine::connectControl(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (true) {
    control_.connectToHost(options_.listenAddress, options_.controlPort);
    if (control_.waitForConnected(qMax<qint64>(1, qMin<qint64>(250, deadline.remainingTime())))) return {};
    control_.abort();
    const bool agentGone = !options_.program.isEmpty() && agent_.state() == QProcess::NotRunning;
    if (agentGone || deadline.hasExpired()) {
      agent_.waitForReadyRead(0);
      output_ += QString::fromUtf8(agent_.readAll());
      QString message = agentGone ? QStringLiteral("Der SIP-Agent hat sich beim Start beendet.")
                                  : QStringLiteral("Der SIP-Agent antwortet nicht auf %1:%2.")
                                        .arg(options_.listenAddress)
                                        .arg(options_.controlPort);
      const QString tail = output_.trimmed().right(400);
      if (!tail.isEmpty()) message += QStringLiteral(" Ausgabe: ") + tail;
      return {LineOpenError::Failed, message};
    }
    QThread::msleep(50);
  }
}

void BaresipLine::stopAgent() {
  ringTimer_.stop();
  control_.abort();
  if (agent_.state() != QProcess::NotRunning) {
    agent_.terminate();
    if (!agent_.waitForFinished(2000)) {
      agent_.kill();
      agent_.waitForFinished(2000);
    }
  }
  tempFolder_.reset();
}

void BaresipLine::close() {
  if (!open_) return;
  closing_ = true;
  if (callActive(state_)) {
    send(QStringLiteral("hangup"));
    control_.flush();
    enter(CallState::Disconnected);
  }
  stopAgent();
  open_ = false;
  if (state_ != CallState::Idle) enter(CallState::Idle);
}

void BaresipLine::fail(const QString& message) {
  closing_ = true;
  const bool hadCall = callActive(state_);
  stopAgent();
  open_ = false;
  if (hadCall) enter(CallState::Disconnected);
  if (state_ != CallState::Idle) enter(CallState::Idle);
  Q_EMIT lineFailed(message);
}

void BaresipLine::send(const QString& command, const QString& params) {
  const QString token = QString::number(nextToken_++);
  pending_.insert(token, command);
  control_.write(encodeNetstring(ctrlCommand(command, params, token)));
}

QString BaresipLine::translateNumber(const QString& number) const {
  return dialableNumber(number, options_.localCountry);
}

bool BaresipLine::dial(const QString& number) {
  if (!open_ || callActive(state_)) return false;
  const QString target = dialTarget(number, account_, options_);
  if (target.isEmpty() || target.contains(QRegularExpression(QStringLiteral("\\s")))) return false;
  callerId_ = {};
  send(QStringLiteral("dial"), target);
  enter(CallState::Dialling);
  return true;
}

bool BaresipLine::answer() {
  if (!open_ || state_ != CallState::Offering) return false;
  send(QStringLiteral("accept"));
  return true;
}

bool BaresipLine::hangUp() {
  if (!open_ || state_ == CallState::Idle) return false;
  // A call the far end ended already (busy, closed) needs no command.
  if (callActive(state_) && state_ != CallState::Busy) send(QStringLiteral("hangup"));
  ringTimer_.stop();
  if (state_ != CallState::Disconnected) enter(CallState::Disconnected);
  enter(CallState::Idle);
  return true;
}

bool BaresipLine::setHold(bool onHold) {
  if (!open_ || state_ != CallState::Connected || onHold_ == onHold) return false;
  send(onHold ? QStringLiteral("hold") : QStringLiteral("resume"));
  onHold_ = onHold;
  return true;
}

void BaresipLine::readControl() {
  const QList<QByteArray> frames = decoder_.feed(control_.readAll());
  for (const QByteArray& frame : frames) {
    handle(parseCtrlMessage(frame));
    if (!open_) return;
  }
  if (decoder_.failed()) fail(QStringLiteral("Der SIP-Agent sendet unlesbare Nachrichten."));
}

void BaresipLine::handle(const CtrlMessage& message) {
  switch (message.kind) {
    case CtrlMessage::Kind::Event: handleEvent(message); break;
    case CtrlMessage::Kind::Response: {
      const QString command = pending_.take(message.token);
      if (!message.ok) lastRefusal_ = command + QStringLiteral(": ") + message.data;
      // A call the agent refused to place ends at once.
      if (!message.ok && command == QLatin1String("dial") && state_ == CallState::Dialling)
        enter(CallState::Disconnected, QStringLiteral("DISCONNECTED BAD ADDRESS"));
      break;
    }
    case CtrlMessage::Kind::Invalid: break;  // unknown messages are left alone
  }
}

void BaresipLine::handleEvent(const CtrlMessage& event) {
  const QString& type = event.type;
  if (type == QLatin1String("CALL_INCOMING")) {
    if (callActive(state_)) return;  // the agent refuses a second call itself
    callerId_.number = numberFromSipUri(event.peerUri);
    callerId_.name = event.peerName;
    // Number and display name are reported together, each with its flag.
    callerId_.flags =
        (callerId_.number.isEmpty() ? 0 : CallerIdAddress) | (callerId_.name.isEmpty() ? 0 : CallerIdName);
    if (callerId_.flags == CallerIdNone) callerId_.flags = CallerIdUnknown;
    rings_ = 0;
    enter(CallState::Offering);
    Q_EMIT incomingCall(++rings_);
    ringTimer_.start();
    Q_EMIT callerIdReceived(callerId_);
  } else if (type == QLatin1String("CALL_RINGING") || type == QLatin1String("CALL_PROGRESS")) {
    if (state_ == CallState::Dialling) enter(CallState::Ringback);
  } else if (type == QLatin1String("CALL_ESTABLISHED")) {
    ringTimer_.stop();
    if (state_ != CallState::Connected) enter(CallState::Connected);
  } else if (type == QLatin1String("CALL_CLOSED")) {
    ringTimer_.stop();
    if (!callActive(state_)) return;
    const int status = sipStatusOf(event.param);
    if (state_ != CallState::Connected && (status == 486 || status == 600)) {
      enter(CallState::Busy);  // stays until the program hangs up
    } else if (status == 404 || status == 484 || status == 485 || status == 604) {
      enter(CallState::Disconnected, QStringLiteral("DISCONNECTED BAD ADDRESS"));
    } else {
      enter(CallState::Disconnected);
    }
  }
}

void BaresipLine::enter(CallState state, const QString& text) {
  state_ = state;
  if (!callActive(state)) onHold_ = false;
  Q_EMIT callStateChanged(state, text.isEmpty() ? lineStateText(state) : text);
}

}  // namespace velmora::telephony
