// The line over real SIP user agents: two baresip instances on 127.0.0.1
// call each other without a registrar. Skipped where baresip is missing or
// cannot start.
#include "platform/telephony/baresip_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUdpSocket>

#include <functional>

namespace velmora::telephony {
namespace {

// Runs the Qt event loop until the condition holds, since socket data and timers are handled in
// this thread only while events are processed. The condition is tested before the deadline, so a
// result that arrives in the last round still counts. 50 ms limits one round, not the whole wait.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// Both binds must succeed, as a port can be free for UDP and taken for TCP. The sockets close on
// return, which leaves the port for the agent to bind.
bool portFree(quint16 port) {
  QUdpSocket udp;
  QTcpServer tcp;
  return udp.bind(QHostAddress::LocalHost, port) && tcp.listen(QHostAddress::LocalHost, port);
}

// A base port with base .. base+3 free for UDP and TCP: the SIP port, the
// port the agent takes beside it, and the control port.
quint16 freePortBlock() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    // Bases run from 20000 to 49990 in steps of 10, so base + 3 stays within 16 bits and two
    // different blocks never overlap. After 50 misses the result is 0, which callers must check.
    const auto base = static_cast<quint16>(20000 + 10 * QRandomGenerator::global()->bounded(3000));
    if (portFree(base) && portFree(base + 1) && portFree(base + 2) && portFree(base + 3)) return base;
  }
  return 0;
}

// One user agent with its line and a record of what the line signalled. The connected lambdas hold
// this, so an Agent must stay at its address; the tests keep it behind a unique_ptr or as a local
// variable.
struct Agent {
  explicit Agent(const QString& user, quint16 base, quint16 peerBase) {
    options.sipPort = base;
    options.controlPort = base + 2;
    // A dialled number gets the other agent's address as its domain, which replaces a registrar:
    // the call goes straight to the peer's SIP port.
    options.dialDomain = QStringLiteral("127.0.0.1:%1").arg(peerBase);
    options.ringIntervalMs = 200;
    account.user = user;
    account.domain = QStringLiteral("127.0.0.1:%1").arg(base);
    line = std::make_unique<BaresipLine>(account, options);
    QObject::connect(line.get(), &LineDevice::callStateChanged,
                     [this](CallState, const QString& text) { texts << text; });
    QObject::connect(line.get(), &LineDevice::incomingCall, [this](int ring) { rings = ring; });
  }
  OpenResult open() {
    return line->open(line->lineNames().value(0), MediaMode::InteractiveVoice, CallPrivilege::Owner);
  }

  SipAccount account;
  BaresipOptions options;
  std::unique_ptr<BaresipLine> line;
  QStringList texts;
  int rings = 0;
};

class BaresipLineTest : public ::testing::Test {
 protected:
  // Starts two agents that point at each other. A missing or unstartable baresip skips the test,
  // while a lack of ports fails it.
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("baresip")).isEmpty())
      GTEST_SKIP() << "baresip is not installed (Debian package baresip-core)";
    const quint16 a = freePortBlock();
    const quint16 b = freePortBlock();
    ASSERT_TRUE(a && b && a != b) << "no free ports on 127.0.0.1";
    program = std::make_unique<Agent>("4930111222", a, b);
    peer = std::make_unique<Agent>("4930999888", b, a);
    for (Agent* agent : {program.get(), peer.get()}) {
      const OpenResult opened = agent->open();
      if (!opened.ok()) GTEST_SKIP() << "baresip cannot start here: " << opened.message.toStdString();
    }
  }

  // from calls to, to sees the caller's number, answers, from hangs up.
  void callAnswerAndHangUp(Agent& from, Agent& to) {
    // The helper runs twice in one test, and the exact lists compared below must hold this call
    // alone.
    from.texts.clear();
    to.texts.clear();
    ASSERT_TRUE(from.line->dial(to.account.user));
    ASSERT_TRUE(waitFor([&] { return to.line->callState() == CallState::Offering; }))
        << to.line->agentOutput().toStdString();
    EXPECT_EQ(to.line->callerId().number, from.account.user);
    EXPECT_EQ(to.line->callerId().flags, CallerIdAddress);
    EXPECT_TRUE(waitFor([&] { return to.rings >= 2; })) << "an offered call keeps ringing";
    // Waiting for Ringback before answering makes sure that "RINGBACK" is in the caller's list
    // ahead of "CONNECTED".
    ASSERT_TRUE(waitFor([&] { return from.line->callState() == CallState::Ringback; }));

    ASSERT_TRUE(to.line->answer());
    ASSERT_TRUE(waitFor([&] {
      return to.line->callState() == CallState::Connected && from.line->callState() == CallState::Connected;
    })) << from.line->agentOutput().toStdString();

    ASSERT_TRUE(from.line->hangUp());
    ASSERT_TRUE(waitFor([&] { return to.line->callState() == CallState::Disconnected; }));
    // The side that hangs up runs on to IDLE. The called side stops at DISCONNECTED and returns to
    // Idle with its own hangUp() below, so IDLE is not in its list yet.
    EXPECT_EQ(from.texts, (QStringList{"DIALING", "RINGBACK", "CONNECTED", "DISCONNECTED", "IDLE"}));
    EXPECT_EQ(to.texts, (QStringList{"OFFERING", "CONNECTED", "DISCONNECTED"}));
    ASSERT_TRUE(to.line->hangUp());
    EXPECT_EQ(to.line->callState(), CallState::Idle);
  }

  std::unique_ptr<Agent> program;
  std::unique_ptr<Agent> peer;
};

TEST_F(BaresipLineTest, CallsOutAndInWithCallerNumber) {
  callAnswerAndHangUp(*program, *peer);
  callAnswerAndHangUp(*peer, *program);
}

TEST_F(BaresipLineTest, HoldsAndResumesAndASecondCallerFindsTheLineBusy) {
  ASSERT_TRUE(program->line->dial(peer->account.user));
  ASSERT_TRUE(waitFor([&] { return peer->line->callState() == CallState::Offering; }));
  ASSERT_TRUE(peer->line->answer());
  ASSERT_TRUE(waitFor([&] { return program->line->callState() == CallState::Connected; }));

  ASSERT_TRUE(program->line->setHold(true));
  // The agent's verdict comes after setHold() has returned. An empty lastRefusal() says something
  // only once no command is waiting for its answer.
  ASSERT_TRUE(waitFor([&] { return program->line->commandsAwaitingAnswer() == 0; }));
  EXPECT_EQ(program->line->lastRefusal(), "");
  EXPECT_TRUE(program->line->isOnHold());
  ASSERT_TRUE(program->line->setHold(false));
  ASSERT_TRUE(waitFor([&] { return program->line->commandsAwaitingAnswer() == 0; }));
  EXPECT_EQ(program->line->lastRefusal(), "");

  const quint16 third = freePortBlock();
  ASSERT_NE(third, 0);
  // A third agent on its own ports, whose dial domain is the peer's SIP port. The peer does not
  // dial back, so its own options stay as they are.
  Agent caller("4940555666", third, peer->options.sipPort);
  const OpenResult opened = caller.open();
  ASSERT_TRUE(opened.ok()) << opened.message.toStdString();
  ASSERT_TRUE(caller.line->dial(peer->account.user));
  ASSERT_TRUE(waitFor([&] { return caller.line->callState() == CallState::Busy; }))
      << caller.line->agentOutput().toStdString();
  EXPECT_EQ(peer->line->callState(), CallState::Connected) << "the call in progress goes on";
  ASSERT_TRUE(caller.line->hangUp());
  EXPECT_EQ(caller.texts.last(), "IDLE");
}

TEST_F(BaresipLineTest, RefusedCallEndsTheCallersCall) {
  ASSERT_TRUE(program->line->dial(peer->account.user));
  ASSERT_TRUE(waitFor([&] { return peer->line->callState() == CallState::Offering; }));
  ASSERT_TRUE(peer->line->hangUp());
  // Whether the refusal reaches the caller as busy or as a plain end is left open; either way the
  // caller must hang up to get to Idle.
  ASSERT_TRUE(waitFor([&] {
    const CallState state = program->line->callState();
    return state == CallState::Busy || state == CallState::Disconnected;
  })) << program->line->agentOutput().toStdString();
  ASSERT_TRUE(program->line->hangUp());
  EXPECT_EQ(program->line->callState(), CallState::Idle);
}

// The program that started the agent is killed: the agent goes with it, so
// that it does not keep the line's ports from the program's next start.
TEST(BaresipLine, TheAgentEndsWhenTheProgramThatStartedItIsKilled) {
  if (QStandardPaths::findExecutable(QStringLiteral("baresip")).isEmpty())
    GTEST_SKIP() << "baresip is not installed (Debian package baresip-core)";
  const quint16 base = freePortBlock();
  ASSERT_NE(base, 0) << "no free ports on 127.0.0.1";
  QProcess owner;
  // line_owner gets the port base and writes the agent's process id to its output. Text that is no
  // number turns into 0 and fails the check below.
  owner.start(QCoreApplication::applicationDirPath() + QStringLiteral("/line_owner"), {QString::number(base)});
  ASSERT_TRUE(owner.waitForReadyRead(10000)) << owner.readAllStandardError().toStdString();
  const qint64 agent = owner.readAllStandardOutput().trimmed().toLongLong();
  ASSERT_GT(agent, 0);
  // Checked before the kill: if the agent had never run, the wait for its end would pass at once
  // and prove nothing.
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(agent)));
  owner.kill();  // SIGKILL: the owner cannot close its line
  ASSERT_TRUE(owner.waitForFinished(5000));
  const auto agentGone = [agent] {
    QFile status(QStringLiteral("/proc/%1/status").arg(agent));
    // Gone, or a zombie waiting for init to collect it.
    return !status.open(QIODevice::ReadOnly) || status.readAll().contains("State:\tZ");
  };
  EXPECT_TRUE(waitFor(agentGone, 5000)) << "the agent " << agent << " outlived the program that started it";
}

// Two ways for open() to fail: the program cannot be started, or no agent answers on the control
// port. Both give Failed, and the messages tell them apart.
TEST(BaresipLine, MissingProgramAndSilentAgentFailClearly) {
  SipAccount account{"4930111222", "127.0.0.1", {}, false};
  BaresipOptions missing;
  missing.program = QStringLiteral("/nonexistent/baresip");
  BaresipLine line(account, missing);
  const OpenResult notStarted = line.open(line.lineNames().value(0), MediaMode::InteractiveVoice, CallPrivilege::Owner);
  EXPECT_EQ(notStarted.error, LineOpenError::Failed);
  EXPECT_TRUE(notStarted.message.contains("kann nicht gestartet werden")) << notStarted.message.toStdString();
  EXPECT_FALSE(line.isOpen());
  EXPECT_FALSE(line.dial("0301"));

  // Connecting to an agent that is not there.
  BaresipOptions connectOnly;
  // An empty program name means that nothing is started and the line just connects to the control
  // port.
  connectOnly.program.clear();
  connectOnly.controlPort = freePortBlock();
  connectOnly.startTimeoutMs = 300;
  BaresipLine silent(account, connectOnly);
  const OpenResult noAnswer =
      silent.open(silent.lineNames().value(0), MediaMode::InteractiveVoice, CallPrivilege::Owner);
  EXPECT_EQ(noAnswer.error, LineOpenError::Failed);
  EXPECT_TRUE(noAnswer.message.contains("antwortet nicht")) << noAnswer.message.toStdString();
  EXPECT_EQ(silent.open("sip:other@host", MediaMode::InteractiveVoice, CallPrivilege::Owner).error,
            LineOpenError::NoSuchLine);
}

// A stand-in agent on the control port: the line connects to it (no
// program started) and the test writes what the agent would send.
class ScriptedAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    BaresipOptions options;
    options.program.clear();
    options.controlPort = server.serverPort();
    options.dialDomain = "127.0.0.1:5071";
    line = std::make_unique<BaresipLine>(SipAccount{"4930111222", "127.0.0.1", {}, false}, options);
    QObject::connect(line.get(), &LineDevice::callStateChanged,
                     [this](CallState, const QString& text) { texts << text; });
    QObject::connect(line.get(), &LineDevice::lineFailed, [this](const QString& message) { failure = message; });
    ASSERT_TRUE(line->open(line->lineNames().value(0), MediaMode::InteractiveVoice, CallPrivilege::Owner).ok());
    // open() can succeed before the server accepts, as the system completes TCP connections to a
    // listening socket; the event loop has to run before the socket can be fetched.
    ASSERT_TRUE(waitFor([&] { return server.hasPendingConnections(); }));
    agent = server.nextPendingConnection();
  }
  // The next command the line sent, as JSON.
  QJsonObject nextCommand() {
    // The decoder lives across the rounds of the wait, so a command that comes in pieces is put
    // together. One command is returned and others read with it are dropped, so call this after
    // each command. A timeout gives an empty object, and the caller's checks then fail on empty
    // values.
    NetstringDecoder decoder;
    QList<QByteArray> frames;
    waitFor([&] {
      frames += decoder.feed(agent->readAll());
      return !frames.isEmpty();
    });
    return frames.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(frames.first()).object();
  }
  void agentSends(const QByteArray& json) { agent->write(encodeNetstring(json)); }

  QTcpServer server;
  QTcpSocket* agent = nullptr;
  std::unique_ptr<BaresipLine> line;
  QStringList texts;
  QString failure;
};

TEST_F(ScriptedAgentTest, RefusedDialEndsTheCallAsBadAddress) {
  ASSERT_TRUE(line->dial("030 123"));
  const QJsonObject dial = nextCommand();
  EXPECT_EQ(dial.value("command").toString(), "dial");
  EXPECT_EQ(dial.value("params").toString(), "sip:030123@127.0.0.1:5071");
  // The answer repeats the token read from the command, so that the line can match it to the dial;
  // a fixed token would tie the test to the line's numbering.
  agentSends(R"({"response":true,"ok":false,"data":"invalid uri","token":")" + dial.value("token").toString().toUtf8() +
             R"("})");
  ASSERT_TRUE(waitFor([&] { return line->callState() == CallState::Disconnected; }));
  EXPECT_EQ(texts, (QStringList{"DIALING", "DISCONNECTED BAD ADDRESS"}));
  EXPECT_EQ(line->lastRefusal(), "dial: invalid uri");
}

TEST_F(ScriptedAgentTest, NamelessCallerAndBusyFarEnd) {
  agentSends(R"({"event":true,"type":"CALL_INCOMING","peeruri":"sip:anna@example.org","peerdisplayname":"Anna"})");
  ASSERT_TRUE(waitFor([&] { return line->callState() == CallState::Offering; }));
  // The user part "anna" is no phone number, so the number stays empty and the name flag stands
  // alone.
  EXPECT_EQ(line->callerId(), (CallerId{"", "Anna", CallerIdName}));
  // A reason with no SIP status at its start counts as a plain end, whereas "486 Busy Here" below
  // gives Busy.
  agentSends(R"({"event":true,"type":"CALL_CLOSED","param":"Connection reset by peer"})");
  ASSERT_TRUE(waitFor([&] { return line->callState() == CallState::Disconnected; }));
  ASSERT_TRUE(line->hangUp());

  ASSERT_TRUE(line->dial("0301"));
  agentSends(R"({"event":true,"type":"CALL_CLOSED","param":"486 Busy Here"})");
  ASSERT_TRUE(waitFor([&] { return line->callState() == CallState::Busy; }));
  EXPECT_EQ(texts.last(), "BUSY");
}

TEST_F(ScriptedAgentTest, CallerNumberAndNameAreReportedTogether) {
  struct Case {
    const char* peer;  // the CALL_INCOMING fields of the caller
    CallerId callerId;
  };
  const Case cases[] = {
      {R"("peeruri":"sip:4930999888@127.0.0.1","peerdisplayname":"Anna")",
       {"4930999888", "Anna", CallerIdAddress | CallerIdName}},
      {R"("peeruri":"sip:4930999888@127.0.0.1")", {"4930999888", "", CallerIdAddress}},
      {R"("peeruri":"sip:anonymous@anonymous.invalid")", {"", "", CallerIdUnknown}},
  };
  for (const Case& c : cases) {
    // Collects each caller-id signal of one call: comparing with a list of one shows that number
    // and name come together, not in two signals.
    std::vector<CallerId> received;
    const QMetaObject::Connection connection = QObject::connect(line.get(), &LineDevice::callerIdReceived,
                                                                [&](const CallerId& id) { received.push_back(id); });
    agentSends(QByteArray(R"({"event":true,"type":"CALL_INCOMING",)") + c.peer + "}");
    ASSERT_TRUE(waitFor([&] { return line->callState() == CallState::Offering; })) << c.peer;
    EXPECT_EQ(line->callerId(), c.callerId) << c.peer;
    EXPECT_EQ(received, std::vector<CallerId>{c.callerId}) << c.peer;
    // The lambda refers to received, which ends with this round, so the connection must go before
    // the next one.
    QObject::disconnect(connection);
    // Ends the call, as otherwise the next round's wait would be met by the Offering state still
    // left from this one.
    agentSends(R"({"event":true,"type":"CALL_CLOSED","param":"Connection reset by peer"})");
    ASSERT_TRUE(waitFor([&] { return line->callState() == CallState::Disconnected; }));
    ASSERT_TRUE(line->hangUp());
  }
}

TEST_F(ScriptedAgentTest, GarbledStreamOrLostAgentClosesTheLine) {
  ASSERT_TRUE(line->dial("0301"));
  // The length 3 is met by "abc", but ';' stands where ',' must close the frame, so the stream
  // counts as malformed.
  agent->write("3:abc;");
  ASSERT_TRUE(waitFor([&] { return !failure.isEmpty(); }));
  EXPECT_TRUE(failure.contains("unlesbare")) << failure.toStdString();
  EXPECT_FALSE(line->isOpen());
  // mid(1) skips the DIALING of the call just placed; a call in progress is still ended step by
  // step when the line is lost.
  EXPECT_EQ(texts.mid(1), (QStringList{"DISCONNECTED", "IDLE"}));

  // Emptied so that the wait below cannot be met by the first failure.
  failure.clear();
  ASSERT_TRUE(line->open(line->lineNames().value(0), MediaMode::InteractiveVoice, CallPrivilege::Owner).ok());
  ASSERT_TRUE(waitFor([&] { return server.hasPendingConnections(); }));
  server.nextPendingConnection()->close();
  ASSERT_TRUE(waitFor([&] { return !failure.isEmpty(); }));
  EXPECT_TRUE(failure.contains("abgebrochen")) << failure.toStdString();
  EXPECT_FALSE(line->isOpen());
}

TEST(BaresipSetup, AccountTextKeepsOutsideCharactersOutOfTheParameters) {
  BaresipOptions options;
  // Separators are removed from the fields, not escaped: "49;answermode=auto" becomes the user
  // name "49answermode=auto", so it adds no parameter, and the manual answer mode at the end is
  // the only one.
  const QString text = baresipAccountsText({"49;answermode=auto", "host>x", "pw;x", false}, options);
  EXPECT_EQ(text, "<sip:49answermode=auto@hostx>;auth_pass=pwx;regint=0;answermode=manual\n");
  options.dialDomain = "127.0.0.1:5071";
  // Blanks, slashes and hyphens go, a leading plus stays. A text without digits leaves nothing to
  // dial and gives an empty target, not an address without a user.
  EXPECT_EQ(dialTarget("030 / 12-34", {}, options), "sip:0301234@127.0.0.1:5071");
  EXPECT_EQ(dialTarget("+49 30 1", {}, options), "sip:+49301@127.0.0.1:5071");
  EXPECT_EQ(dialTarget("abc", {}, options), "");
}

}  // namespace
}  // namespace velmora::telephony
