// The simulated line keeps the call state a real line would and records
// what it was asked to do.
#include "platform/telephony/simulated_line.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace velmora::telephony {
namespace {

class SimulatedLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(line.open(SimulatedLine::defaultLineName(), MediaMode::AutomatedVoice, CallPrivilege::Owner).ok());
    QObject::connect(&line, &LineDevice::callStateChanged, [this](CallState, const QString& text) { texts << text; });
  }
  SimulatedLine line;
  QStringList texts;
};

TEST_F(SimulatedLineTest, IncomingCallRingsReportsCallerAndIsAnswered) {
  QSignalSpy rings(&line, &LineDevice::incomingCall);
  QSignalSpy ids(&line, &LineDevice::callerIdReceived);
  const CallerId caller{"4930111222", "Anna", CallerIdAddress};
  ASSERT_TRUE(line.injectIncomingCall(caller));
  EXPECT_EQ(line.injectRing(), 2);
  EXPECT_EQ(line.injectRing(), 3);
  ASSERT_EQ(rings.count(), 3);
  EXPECT_EQ(rings.at(2).at(0).toInt(), 3);
  ASSERT_EQ(ids.count(), 1);
  EXPECT_EQ(ids.at(0).at(0).value<CallerId>(), caller);
  EXPECT_EQ(line.callerId(), caller);

  EXPECT_FALSE(line.injectIncomingCall(caller)) << "one call at a time";
  ASSERT_TRUE(line.answer());
  EXPECT_EQ(line.injectRing(), 0) << "an answered call rings no more";
  ASSERT_TRUE(line.hangUp());
  EXPECT_EQ(texts, (QStringList{"OFFERING", "CONNECTED", "DISCONNECTED", "IDLE"}));
  EXPECT_EQ(line.commands(), (QStringList{"open Simulierte Leitung 8 4", "answer", "hangup"}));
}

TEST_F(SimulatedLineTest, OutgoingCallRingsBackConnectsAndHolds) {
  ASSERT_TRUE(line.dial("030123456"));
  EXPECT_EQ(line.dialledNumber(), "030123456");
  EXPECT_FALSE(line.setHold(true)) << "nothing to hold before the far end answers";
  EXPECT_FALSE(line.answer()) << "an outgoing call is not answered here";
  ASSERT_TRUE(line.injectFarEndAnswers());
  ASSERT_TRUE(line.setHold(true));
  EXPECT_TRUE(line.isOnHold());
  ASSERT_TRUE(line.setHold(false));
  ASSERT_TRUE(line.injectFarEndHangsUp());
  EXPECT_FALSE(line.isOnHold());
  EXPECT_EQ(line.callState(), CallState::Disconnected);
  ASSERT_TRUE(line.hangUp());
  EXPECT_EQ(texts, (QStringList{"DIALING", "RINGBACK", "CONNECTED", "DISCONNECTED", "IDLE"}));
  EXPECT_EQ(line.commands().mid(1), (QStringList{"dial 030123456", "hold", "answer", "hold", "unhold", "hangup"}));
}

TEST_F(SimulatedLineTest, BusyFarEndStaysBusyUntilHungUp) {
  line.setFarEndBusy(true);
  ASSERT_TRUE(line.dial("030123456"));
  EXPECT_EQ(line.callState(), CallState::Busy);
  EXPECT_FALSE(line.injectFarEndAnswers());
  EXPECT_FALSE(line.dial("030999")) << "the busy call still holds the line";
  ASSERT_TRUE(line.hangUp());
  EXPECT_EQ(texts, (QStringList{"DIALING", "BUSY", "DISCONNECTED", "IDLE"}));
}

TEST_F(SimulatedLineTest, StateTextsHookAndKeysArePassedOn) {
  QSignalSpy hooks(&line, &LineDevice::hookSwitch);
  QSignalSpy keys(&line, &LineDevice::phoneKey);
  ASSERT_TRUE(line.dial("0301"));
  line.injectStateText("DISCONNECTED BAD ADDRESS");
  EXPECT_EQ(line.callState(), CallState::Disconnected);
  line.injectStateText("SPECIALINFO");
  EXPECT_EQ(line.callState(), CallState::Disconnected) << "an unknown text changes no state";
  EXPECT_EQ(texts.mid(2), (QStringList{"DISCONNECTED BAD ADDRESS", "SPECIALINFO"}));
  line.injectHook(false);
  line.injectKey(PhoneKeyModeKeypad, 7);
  ASSERT_EQ(hooks.count(), 1);
  EXPECT_FALSE(hooks.at(0).at(0).toBool());
  ASSERT_EQ(keys.count(), 1);
  EXPECT_EQ(keys.at(0).at(1).toInt(), 7);
}

TEST(SimulatedLine, OpenFailsOnceAsToldAndForUnknownLines) {
  SimulatedLine line;
  line.failNextOpen(LineOpenError::InvalidMediaMode, "LINEERR_INVALMEDIAMODE");
  const OpenResult first =
      line.open(SimulatedLine::defaultLineName(), MediaMode::InteractiveVoice, CallPrivilege::Owner);
  EXPECT_EQ(first.error, LineOpenError::InvalidMediaMode);
  EXPECT_EQ(first.message, "LINEERR_INVALMEDIAMODE");
  EXPECT_FALSE(line.isOpen());
  EXPECT_FALSE(line.dial("0301")) << "a closed line places no call";

  EXPECT_TRUE(line.open(SimulatedLine::defaultLineName(), MediaMode::InteractiveVoice, CallPrivilege::Monitor).ok());
  EXPECT_EQ(line.openPrivilege(), CallPrivilege::Monitor);
  EXPECT_EQ(line.open("Amt 2", MediaMode::InteractiveVoice, CallPrivilege::Owner).error, LineOpenError::NoSuchLine);
  EXPECT_FALSE(line.isOpen()) << "a failed open leaves the former line closed";
  EXPECT_EQ(line.capabilities("Amt 2"), LineCapabilities{});
}

TEST(SimulatedLine, PhoneLevelsNeedAnOpenLineAndStayInRange) {
  SimulatedLine line;
  EXPECT_FALSE(line.setPhoneVolume(100)) << "closed";
  ASSERT_TRUE(line.open(SimulatedLine::defaultLineName(), MediaMode::InteractiveVoice, CallPrivilege::Owner).ok());
  EXPECT_TRUE(line.setPhoneVolume(PhoneLevelMax));
  EXPECT_FALSE(line.setPhoneVolume(PhoneLevelMax + 1));
  EXPECT_FALSE(line.setPhoneGain(-1));
  EXPECT_TRUE(line.setPhoneGain(300));
  EXPECT_EQ(line.phoneVolume(), PhoneLevelMax);
  EXPECT_EQ(line.phoneGain(), 300);
}

TEST(SimulatedLine, ClosingEndsTheCallAndMissingCapabilitiesRefuse) {
  LineCapabilities listenOnly;
  listenOnly.callerId = true;
  SimulatedLine line({"Amt"}, listenOnly);
  ASSERT_TRUE(line.open("Amt", MediaMode::InteractiveVoice, CallPrivilege::Monitor).ok());
  EXPECT_FALSE(line.dial("0301"));
  ASSERT_TRUE(line.injectIncomingCall({"", "", CallerIdBlocked}));
  EXPECT_FALSE(line.answer());
  QSignalSpy states(&line, &LineDevice::callStateChanged);
  line.close();
  EXPECT_EQ(line.callState(), CallState::Idle);
  ASSERT_EQ(states.count(), 2);
  EXPECT_EQ(states.at(0).at(1).toString(), "DISCONNECTED");
  EXPECT_FALSE(line.isOpen());
}

}  // namespace
}  // namespace velmora::telephony
