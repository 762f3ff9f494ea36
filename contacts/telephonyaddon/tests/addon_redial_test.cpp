// The redial offered when the far end is busy.
#include "contacts/telephonyaddon/tests/addon_fixture.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QTest>

#include <algorithm>

namespace velmora::contacts::testing {
namespace {

// Plays through what follows a call to a busy far end: a redial that is scheduled, done at once,
// declined, cancelled or met by a closed line. callBusyFarEnd queues the dialog's answer, dials
// and lets events settle, then frees the far end and marks the commands, so that newCommands()
// gives just what comes later. The tests then compare the timer, Interval() and CallTyp, which is
// ctAutoDial while a redial is pending and ctMakeCall once it is over.
class RedialTest : public AddonTest {
 protected:
  // A call to a busy far end whose busy dialog answered with answer.
  void callBusyFarEnd(BusyAnswer answer) {
    openLine();
    addon->CallInfo().DisplayName = "Muster GmbH";
    // Must be queued before the call: with an empty queue showBusyDialog returns the default
    // answer, Cancel.
    dialogs->busyAnswers.push_back(answer);
    line.setFarEndBusy(true);
    addon->MakeCall("030123456");
    settle();
    line.setFarEndBusy(false);
    markCommands();
  }

  // Searches the whole of states, so a csCallEnded recorded earlier ends the wait at once;
  // otherwise events are processed for up to 2000 ms.
  bool waitForTimer() {
    return QTest::qWaitFor([&] { return std::find(states.begin(), states.end(), csCallEnded) != states.end(); }, 2000);
  }
};

TEST_F(RedialTest, ScheduledRedialAsksAndDialsAgain) {
  callBusyFarEnd({BusyAnswer::Schedule, 30});
  EXPECT_EQ(addon->Interval(), 30u);
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctAutoDial);
  EXPECT_TRUE(addon->redialTimer().isActive());
  // Guards the next line, where states.end() - 2 would lie before the start of a shorter list.
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(std::vector<int>(states.end() - 2, states.end()), (std::vector<int>{csRedialScheduled, csRedialScheduled}));

  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrYes, "Möchtest Du Muster GmbH jetzt anrufen?");
  ASSERT_TRUE(waitForTimer());
  EXPECT_EQ(newCommands(), (QStringList{"hangup", "dial 030123456"}));
  EXPECT_EQ(addon->MerlinMsg(), "Wiederwahl wird jetzt durchgeführt.");
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctMakeCall);
  EXPECT_EQ(addon->Interval(), 0u);
  EXPECT_FALSE(addon->redialTimer().isActive());
  states.clear();
  // 80 ms is more than twice the interval of 30, so a repeating timer would leave new entries in
  // the emptied list.
  QTest::qWait(80);
  EXPECT_TRUE(states.empty()) << "the timer fires once";
}

TEST_F(RedialTest, DeclinedRedialEndsTheSchedule) {
  callBusyFarEnd({BusyAnswer::Schedule, 30});
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrNo, "jetzt anrufen?");
  ASSERT_TRUE(waitForTimer());
  EXPECT_TRUE(newCommands().isEmpty());
  EXPECT_TRUE(addon->MerlinMsg().isEmpty());
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctMakeCall);
  EXPECT_EQ(addon->Interval(), 0u);
}

TEST_F(RedialTest, ClosedLineGetsNoQuestion) {
  callBusyFarEnd({BusyAnswer::Schedule, 30});
  addon->CloseLine();
  ui::testing::ScriptedMessages noQuestion;  // any box fails the test
  ASSERT_TRUE(waitForTimer());
  EXPECT_EQ(addon->Interval(), 0u);
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctMakeCall);
}

TEST_F(RedialTest, RedialNowDialsAtOnce) {
  // The number is dialled twice in all, once by MakeCall and once by the redial, hence the count
  // of 2 over the full command list.
  callBusyFarEnd({BusyAnswer::Now});
  // The redial ran inside the busy dialog's answer, before the mark.
  EXPECT_EQ(line.commands().count("dial 030123456"), 2);
  EXPECT_EQ(addon->Interval(), 0u);
  EXPECT_FALSE(addon->redialTimer().isActive());
}

TEST_F(RedialTest, CallWindowCancelsOrStartsTheScheduledRedial) {
  // An interval of 60000 keeps the timer from firing by itself while the test runs.
  callBusyFarEnd({BusyAnswer::Schedule, 60000});
  addon->ShowCallDialog();
  addon->CancelRedial();
  EXPECT_FALSE(addon->redialTimer().isActive());
  EXPECT_EQ(states.back(), csCallEnded);
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctMakeCall);
  EXPECT_EQ(addon->Interval(), 0u);
  EXPECT_FALSE(addon->LineOpen());
  EXPECT_FALSE(dialogs->callShown);

  // CancelRedial closed the line, so the second half opens it again. No new MakeCall follows:
  // RedialNow still dials the number of the first call.
  ASSERT_TRUE(addon->OpenLine());
  addon->SetInterval(60000);
  addon->ShowCallDialog();
  markCommands();
  addon->RedialNow();
  EXPECT_FALSE(addon->redialTimer().isActive());
  EXPECT_EQ(addon->Interval(), 0u);
  EXPECT_EQ(newCommands(), (QStringList{"hangup", "dial 030123456"}));
  EXPECT_FALSE(dialogs->callShown);
}

TEST_F(RedialTest, IntervalZeroStartsNothing) {
  openLine();
  addon->SetInterval(0);
  EXPECT_TRUE(states.empty());
  EXPECT_FALSE(addon->redialTimer().isActive());
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctMakeCall);

  // Nor does it cancel a scheduled redial.
  addon->SetInterval(60000);
  addon->SetInterval(0);
  EXPECT_TRUE(addon->redialTimer().isActive());
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctAutoDial);
  EXPECT_EQ(addon->redialTimer().interval(), 60000);
}

}  // namespace
}  // namespace velmora::contacts::testing
