// The add-on following the line: call states, caller ids, automatic
// answering, the hook switch and digits typed on the phone.
#include "contacts/telephonyaddon/tests/addon_fixture.h"
#include "testsupport/case_names.h"

#include <optional>

namespace velmora::contacts::testing {
namespace {

using telephony::CallerId;
using telephony::CallState;
using telephony::PhoneKeyModeKeypad;

// Follows one outgoing call from dialling to hang-up through the simulated line and checks after
// each step which states were signalled and which windows were asked for.
TEST_F(AddonTest, OutgoingCallDialsConnectsAndEnds) {
  openLine();
  // Preset to the opposite value, so that ctMakeCall further down can only come from the outgoing
  // call itself.
  addon->CallInfo().CallTyp = desk::TCallTyp::ctInCome;
  addon->MakeCall("030123456");
  EXPECT_EQ(states, std::vector<int>{csDialling});
  ASSERT_TRUE(line.injectFarEndAnswers());
  EXPECT_EQ(states, (std::vector<int>{csDialling, csConnected}));
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctMakeCall);
  EXPECT_EQ(dialogs->calls, QStringList{"call"});

  // A second report of the connection finds the window shown and switches
  // it to its call panel.
  line.injectStateText("CONNECTED");
  // The exact list also shows that the window was not opened a second time.
  EXPECT_EQ(dialogs->calls, (QStringList{"call", "connected panel"}));

  // Both flags are raised by hand, so that the checks after the hang-up show the closing of the
  // window clearing them.
  addon->CallInfo().UseFirstPerson = addon->CallInfo().UseNextPerson = true;
  ASSERT_TRUE(line.injectFarEndHangsUp());
  EXPECT_EQ(states.back(), csDisconnected);
  EXPECT_EQ(dialogs->calls.last(), "close call");
  EXPECT_FALSE(addon->CallInfo().UseFirstPerson);
  EXPECT_FALSE(addon->CallInfo().UseNextPerson);
  // A busy dialog would be queued on the event loop, so its absence proves something only after
  // the queue has run.
  settle();
  EXPECT_FALSE(dialogs->calls.contains("busy"));
}

TEST_F(AddonTest, StateTextsAreMatchedWholeOrByPart) {
  openLine();
  struct Case {
    const char* text;
    std::vector<int> states;
  };
  // The rows separate the two kinds of matching. "PREDIALING" still counts as dialling, so that
  // text is found by part, while "CONNECTED NOW" gives nothing, so "CONNECTED" has to match whole.
  // That also keeps "DISCONNECTED", which contains it, from being reported as a connection.
  const Case cases[] = {
      {"OFFERING", {csOffering}},
      {"DIALING", {csDialling}},
      {"PREDIALING", {csDialling}},
      {"DISCONNECTED", {csDisconnected}},
      {"CONNECTED", {csConnected}},
      {"CONNECTED NOW", {}},
      {"RINGBACK", {}},
      {"IDLE", {}},
  };
  for (const Case& c : cases) {
    // One add-on serves all rows and the collected states add up, so each row starts with an empty
    // list.
    states.clear();
    addon->SimulateCallState(c.text);
    EXPECT_EQ(states, c.states) << c.text;
  }
}

struct BusyCase {
  const char* name;
  bool hangUpWhenBusy;
  bool badAddress;  // the number could not be reached (else the far end is busy)
};

class BusyTest : public AddonTest, public ::testing::WithParamInterface<BusyCase> {};

// Runs each reason for a failed call with and without HangUpWhenBusy. The redial offer must come
// in all four rows; only the hang-up depends on the setting.
TEST_P(BusyTest, BusyLineOffersTheRedialAndHangsUpOnlyWhenConfigured) {
  const BusyCase& c = GetParam();
  openLine(-1, c.hangUpWhenBusy);
  // Opened beforehand so that there is a manual-dial window for the busy report to close.
  addon->ShowManualDialDialog();
  // A busy far end makes the simulated line report the failure during MakeCall. For a bad address
  // the far end is left free and the state text is injected after dialling instead.
  line.setFarEndBusy(!c.badAddress);
  addon->MakeCall("030123456");
  if (c.badAddress) line.injectStateText("DISCONNECTED BAD ADDRESS");
  // openLine set the mark, so only commands sent since the line was opened are searched.
  EXPECT_EQ(newCommands().contains("hangup"), c.hangUpWhenBusy) << newCommands().join(", ").toStdString();
  if (!c.badAddress) {
    EXPECT_FALSE(dialogs->manualShown) << "a busy line ends the manual dialling";
  }
  EXPECT_FALSE(dialogs->calls.contains("busy")) << "the modal dialog waits until the line's handler returned";
  settle();
  EXPECT_EQ(dialogs->calls.count("busy"), 1);
  EXPECT_EQ(addon->Interval(), 0u) << "cancelled";
}

INSTANTIATE_TEST_SUITE_P(Table, BusyTest,
                         ::testing::Values(BusyCase{"BusyHangsUp", true, false}, BusyCase{"BusyStaysOn", false, false},
                                           BusyCase{"BadAddressHangsUp", true, true},
                                           BusyCase{"BadAddressStaysOn", false, true}),
                         velmora::testing::caseName);

// Without windows nobody can answer the busy dialog, so the add-on must neither dial again by
// itself nor leave a redial interval set.
TEST_F(AddonTest, BusyLineWithoutWindowsDoesNotRedial) {
  openLine();
  // The add-on owns the windows, so the fixture's dialogs pointer must not be used after this
  // line.
  addon->setDialogs(nullptr);
  line.setFarEndBusy(true);
  addon->MakeCall("030123456");
  // Gives anything queued by the busy report its turn; a redial would then show up as a second
  // "dial 030123456".
  settle();
  EXPECT_EQ(newCommands().count("dial 030123456"), 1);
  EXPECT_EQ(addon->Interval(), 0u);
}

struct CallerIdCase {
  const char* name;
  CallerId callerId;
  // The text and kind expected from the callerId signal. Without a value no signal may come at
  // all, which differs from a report with an empty text, as for an unknown caller.
  std::optional<std::pair<QString, int>> report;
};

class CallerIdTest : public AddonTest, public ::testing::WithParamInterface<CallerIdCase> {};

TEST_P(CallerIdTest, IncomingCallReportsItsCallerOnceAndShowsTheCallWindow) {
  const CallerIdCase& c = GetParam();
  openLine();
  ASSERT_TRUE(line.injectIncomingCall(c.callerId));
  std::vector<std::pair<QString, int>> expected;
  if (c.report) expected.push_back(*c.report);
  // Comparing whole lists catches a second report of the same caller as well as a missing one.
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(states, std::vector<int>{csOffering});
  EXPECT_EQ(dialogs->calls.count("call"), 1);
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctInCome);
}

constexpr int kNumber = telephony::CallerIdAddress;
constexpr int kName = telephony::CallerIdName;
const QString kWithheld = QStringLiteral("Unterdrückt (CLIP).");

// Flags and texts decide together. A number wins over a name, and a number flag with an empty
// number falls back to the name. With flags 0 a number is still reported, but with the unknown
// flag 0x80 the number "0301" is not. The withheld flag gives its text only when it stands alone:
// combined with a name or with out of area it yields no report.
INSTANTIATE_TEST_SUITE_P(
    Table, CallerIdTest,
    ::testing::Values(
        CallerIdCase{"Number", {"0301234", "", kNumber}, {{"0301234", ciNumber}}},
        CallerIdCase{"NumberAndName", {"0301234", "Anna", kNumber | kName}, {{"0301234", ciNumber}}},
        CallerIdCase{"NumberWithoutFlags", {"0301234", "", 0}, {{"0301234", ciNumber}}},
        CallerIdCase{"NameOnly", {"", "Anna", kName}, {{"Anna", ciName}}},
        CallerIdCase{"NumberFlagWithoutNumberGivesTheName", {"", "Anna", kNumber | kName}, {{"Anna", ciName}}},
        CallerIdCase{"Withheld", {"", "", telephony::CallerIdBlocked}, {{kWithheld, ciWithheld}}},
        CallerIdCase{"OutOfArea", {"030", "", telephony::CallerIdOutOfArea}, {{"030", ciLimited}}},
        CallerIdCase{"Partial", {"0301", "", telephony::CallerIdPartial}, {{"0301", ciLimited}}},
        CallerIdCase{"Unknown", {"", "", telephony::CallerIdUnknown}, {{"", ciLimited}}},
        CallerIdCase{"Unavailable", {"", "", telephony::CallerIdUnavailable}, {{"", ciLimited}}},
        CallerIdCase{"NumberFlagWithoutNumber", {"", "", kNumber}, std::nullopt},
        CallerIdCase{"NothingAtAll", {"", "", 0}, std::nullopt},
        CallerIdCase{
            "WithheldAndOutOfArea", {"", "", telephony::CallerIdBlocked | telephony::CallerIdOutOfArea}, std::nullopt},
        CallerIdCase{"NameAndWithheld", {"", "Anna", kName | telephony::CallerIdBlocked}, std::nullopt},
        CallerIdCase{"UnknownFlag", {"0301", "", 0x80}, std::nullopt}),
    velmora::testing::caseName);

TEST_F(AddonTest, CallerIdThatArrivesLaterIsReported) {
  openLine();
  // An empty caller id stands for a line that offers the call before it knows who is calling.
  ASSERT_TRUE(line.injectIncomingCall({}));
  EXPECT_TRUE(reports.empty());
  // Handed straight to the handler, as the control does when the id follows the offered call.
  addon->onCallerId({"0301234", "Anna", kNumber | kName});
  EXPECT_EQ(reports, (std::vector<std::pair<QString, int>>{{"0301234", ciNumber}}));
  EXPECT_EQ(dialogs->calls.count("call"), 1) << "the window is shown once";
  // The next call reports the same caller again.
  ASSERT_TRUE(line.hangUp());
  ASSERT_TRUE(line.injectIncomingCall({"0301234", "Anna", kNumber | kName}));
  // One report for each of the two calls: the caller remembered from the first call must not
  // suppress the same caller in the next.
  EXPECT_EQ(reports.size(), 2u);
}

// The line tells of the offered call before its first ring: the window the
// caller-id opens shows an incoming call (with "Annehmen"), also for the
// first call after the program started.
TEST_F(AddonTest, AnOfferedCallOpensTheWindowAsAnIncomingCall) {
  openLine();
  // A new add-on starts as an outgoing call, so the incoming type seen below must have been set by
  // the offered state.
  ASSERT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctMakeCall);
  addon->SimulateCallState("OFFERING");
  addon->onCallerId({"0301234", "", kNumber});
  ASSERT_TRUE(dialogs->callShown);
  // The recording windows keep the call type of the moment they were shown. Reading CallTyp here
  // instead would miss a window that opened before the type was set.
  EXPECT_EQ(dialogs->callTypeWhenShown, desk::TCallTyp::ctInCome);
}

TEST_F(AddonTest, OfferedCallBeepsUnlessAutomaticAnsweringIsOff) {
  // Zero lies between the two settings: it beeps like 3, though the automatic answering table
  // shows that it never answers a call.
  for (int rings : {-1, 0, 3}) {
    openLine(rings);
    // The same recording collects the calls of all three rounds, so an earlier beep has to be
    // dropped first.
    dialogs->calls.clear();
    addon->SimulateCallState("OFFERING");
    EXPECT_EQ(dialogs->calls.contains("beep"), rings >= 0) << rings;
  }
}

struct AutoAnswerCase {
  const char* name;
  int ringsToAnswer;
  int answeredAtRing;  // 0: never
};

class AutoAnswerTest : public AddonTest, public ::testing::WithParamInterface<AutoAnswerCase> {};

// The call is answered once the ring number exceeds the setting. With 2, rings 1 and 2 pass and
// the third connects, so answeredAt becomes 3.
TEST_P(AutoAnswerTest, CallIsAnsweredAfterTheConfiguredRings) {
  const AutoAnswerCase& c = GetParam();
  openLine(c.ringsToAnswer);
  int answeredAt = 0;
  ASSERT_TRUE(line.injectIncomingCall({"0301234", "", kNumber}));
  // The injected call already counts as ring 1, so further rings are injected from the second on.
  // Six rings are well past the largest setting in the table, and a call still unanswered then
  // counts as never.
  for (int ring = 1; ring <= 6 && answeredAt == 0; ++ring) {
    if (ring > 1) line.injectRing();
    if (line.callState() == CallState::Connected) answeredAt = ring;
  }
  EXPECT_EQ(answeredAt, c.answeredAtRing);
  EXPECT_EQ(addon->MerlinMsg(), c.answeredAtRing ? QStringLiteral("Anruf automatisch angenommen.") : QString());
}

INSTANTIATE_TEST_SUITE_P(Table, AutoAnswerTest,
                         ::testing::Values(AutoAnswerCase{"TwoRingsAnswersAtTheThird", 2, 3},
                                           AutoAnswerCase{"OneRingAnswersAtTheSecond", 1, 2},
                                           AutoAnswerCase{"ZeroNever", 0, 0}, AutoAnswerCase{"MinusOneNever", -1, 0}),
                         velmora::testing::caseName);

TEST_F(AddonTest, MonitoredLineIsNotAnsweredAutomatically) {
  telephony::LineCapabilities caps;
  // Without answerCall the add-on opens the line for interactive voice, the mode whose rejection
  // leads to monitoring.
  caps.makeCall = true;
  telephony::SimulatedLine monitored({line.defaultLineName()}, caps);
  configure(1);
  addon->SetTapiPro(&monitored);
  // Makes the first open fail, so that OpenLine tries again as a monitor and still returns true.
  monitored.failNextOpen(telephony::LineOpenError::InvalidMediaMode, "LINEERR_INVALMEDIAMODE");
  ASSERT_TRUE(addon->OpenLine());
  ASSERT_TRUE(monitored.injectIncomingCall({}));
  monitored.injectRing();
  // With one ring configured an owned line would have answered at the ring before; this one leaves
  // no doubt.
  monitored.injectRing();
  EXPECT_FALSE(monitored.commands().contains("answer"));
  // Asking for the call explicitly is refused as well, not only the automatic answer.
  addon->AnswerCall();
  EXPECT_FALSE(monitored.commands().contains("answer"));
}

TEST_F(AddonTest, AnswerCallTakesTheOfferedCall) {
  openLine();
  // openLine's default of -1 rings rules out automatic answering, so only AnswerCall can connect
  // this call.
  ASSERT_TRUE(line.injectIncomingCall({}));
  addon->AnswerCall();
  EXPECT_EQ(line.callState(), CallState::Connected);
  EXPECT_EQ(states.back(), csConnected);
}

TEST_F(AddonTest, PuttingThePhoneDownClosesTheWindows) {
  openLine();
  int messages = 0;
  QObject::connect(addon.get(), &TvelmTapiAddon::merlinMessage, [&] { ++messages; });
  addon->ShowCallDialog();
  addon->ShowManualDialDialog();
  addon->ManuellNumber = "030";
  // Lifting the receiver must leave both windows open and send no message; only putting it down
  // ends the call's windows.
  line.injectHook(true);
  EXPECT_EQ(dialogs->calls, (QStringList{"call", "manual"}));
  EXPECT_EQ(messages, 0);

  addon->CallInfo().UseFirstPerson = true;
  line.injectHook(false);
  EXPECT_FALSE(dialogs->callShown);
  EXPECT_FALSE(dialogs->manualShown);
  EXPECT_FALSE(addon->CallInfo().UseFirstPerson);
  EXPECT_TRUE(addon->ManuellNumber.isEmpty());
  EXPECT_EQ(addon->MerlinMsg(), "Telefonhörer aufgelegt.");
  EXPECT_EQ(messages, 1);
}

TEST_F(AddonTest, DigitsTypedOnThePhoneBuildTheManualNumber) {
  openLine();
  // The hardware detection started by openLine leaves this flag off, so it has to be set after
  // that call.
  addon->TapiServices().PhoneButtons = true;
  int numberChanges = 0;
  // Counts every change of the person's number, so a stray notification from the ignored keys
  // would show in the total.
  addon->CallInfo().ManPerson.OnNumberChange = [&] { ++numberChanges; };
  line.injectKey(PhoneKeyModeKeypad, 10);  // "*" without a digit before it
  EXPECT_TRUE(reports.empty());
  // Each digit is appended and the whole number so far is reported: "0", "03", then "030".
  for (int button : {0, 3, 0}) line.injectKey(PhoneKeyModeKeypad, button);
  // Were the mode not checked, the number would end as "0305".
  line.injectKey(0x02, 5);  // not from the keypad

  EXPECT_EQ(addon->ManuellNumber, "030");
  EXPECT_EQ(dialogs->calls, QStringList{"manual"});
  EXPECT_EQ(reports, (std::vector<std::pair<QString, int>>{{"0", ciTyped}, {"03", ciTyped}, {"030", ciTyped}}));
  EXPECT_TRUE(addon->CallInfo().UseManPerson);
  EXPECT_EQ(addon->CallInfo().ManPerson.Number(), "030");
  EXPECT_EQ(numberChanges, 3);

  // The call connects: the manual dialling ends.
  line.injectStateText("CONNECTED");
  EXPECT_FALSE(dialogs->manualShown);
  EXPECT_FALSE(addon->CallInfo().UseManPerson);
}

TEST_F(AddonTest, PhoneKeysAreIgnoredWhenTheyCannotDial) {
  struct Case {
    const char* name;
    bool phoneButtons, lineOpen, callWindowShown;
  };
  // Each row spoils just one of the three conditions for dialling from the phone, so a failing row
  // names the check that no longer works.
  const Case cases[] = {
      {"no phone keys", false, true, false},
      {"line closed", true, false, false},
      {"call window shown", true, true, true},
  };
  for (const Case& c : cases) {
    openLine();
    addon->TapiServices().PhoneButtons = c.phoneButtons;
    if (!c.lineOpen) addon->CloseLine();
    // Set directly on the recording, so the add-on sees a shown window without having opened one.
    dialogs->callShown = c.callWindowShown;
    line.injectKey(PhoneKeyModeKeypad, 7);
    EXPECT_TRUE(addon->ManuellNumber.isEmpty()) << c.name;
    EXPECT_TRUE(reports.empty()) << c.name;
    EXPECT_FALSE(dialogs->manualShown) << c.name;
  }
}

// Closing a window clears only the person flags that belong to it, and closing one that is not
// shown must clear nothing.
TEST_F(AddonTest, WindowFlagsCloseOnlyShownWindows) {
  desk::TvelmoraCallInfo& info = addon->CallInfo();
  info.UseFirstPerson = info.UseNextPerson = info.UseManPerson = true;
  addon->setCallDlgShow(false);
  addon->setManDlgShow(false);
  EXPECT_TRUE(info.UseFirstPerson && info.UseNextPerson && info.UseManPerson) << "nothing was shown";
  EXPECT_TRUE(dialogs->calls.isEmpty());

  addon->setCallDlgShow(true);
  // Repeated on purpose: a shown window is not opened again, so "call" appears once in the final
  // list.
  addon->setCallDlgShow(true);
  addon->setManDlgShow(true);
  EXPECT_TRUE(addon->CallDlgShow());
  EXPECT_TRUE(addon->ManDlgShow());
  addon->setCallDlgShow(false);
  EXPECT_FALSE(info.UseFirstPerson || info.UseNextPerson);
  EXPECT_TRUE(info.UseManPerson);
  addon->setManDlgShow(false);
  EXPECT_FALSE(info.UseManPerson);
  EXPECT_EQ(dialogs->calls, (QStringList{"call", "manual", "close call", "close manual"}));
}

}  // namespace
}  // namespace velmora::contacts::testing
