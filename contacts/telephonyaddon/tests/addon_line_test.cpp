// Opening the configured line, the hardware detection and the commands that
// need an open line.
#include "contacts/telephonyaddon/tests/addon_fixture.h"
#include "platform/registry/registry.h"
#include "testsupport/case_names.h"

namespace velmora::contacts::testing {
namespace {

using telephony::CallPrivilege;
using telephony::LineCapabilities;
using telephony::LineOpenError;
using telephony::MediaMode;
using telephony::PhoneKind;
using telephony::SimulatedLine;

// Used both as the configured name and as the name of the simulated devices; the two must agree,
// or the detection reports the line as not present.
const QString kLine = SimulatedLine::defaultLineName();

// Leaves answerCall unset, which is what makes OpenLine choose interactive instead of automated
// voice.
LineCapabilities callsOnly() {
  LineCapabilities caps;
  caps.makeCall = caps.callerId = true;
  return caps;
}

TEST_F(AddonTest, CreatedAddonServesVelmora3WithNothingShown) {
  EXPECT_EQ(addon->ApplicationName, "Velmora3");
  EXPECT_EQ(addon->Information().ApplicationName, "Velmora3");
  EXPECT_FALSE(addon->Information().tested()) << "an empty registry holds no configuration";
  EXPECT_EQ(addon->Interval(), 0u);
  EXPECT_FALSE(addon->redialTimer().isActive());
  EXPECT_FALSE(addon->CallDlgShow());
  EXPECT_FALSE(addon->ManDlgShow());
  EXPECT_EQ(addon->CallInfo().CallTyp, desk::TCallTyp::ctMakeCall);
}

// The configuration is read in the constructor. The fixture's add-on was built before anything was
// saved, so a second one is needed to see the stored values.
TEST_F(AddonTest, CreatedAddonLoadsTheSavedConfiguration) {
  vMTapiInfo saved;
  saved.Version = vMTapiInfo::testedVersion();
  saved.Line_Name = kLine;
  saved.RingsToAnswer = 3;
  saved.Save(kTapiApplicationName);
  TvelmTapiAddon loaded;
  EXPECT_TRUE(loaded.Information().tested());
  EXPECT_EQ(loaded.ConfiguredLineName(), kLine);
  EXPECT_EQ(loaded.Information().RingsToAnswer, 3);
}

TEST_F(AddonTest, NoApplicationNameSwitchesTheTelephonyOff) {
  configure();
  addon->SetTapiPro(&line);
  // Cleared only after the control is bound, so that everything else OpenLine needs is in place.
  addon->ApplicationName.clear();
  try {
    addon->Information();
    FAIL() << "Information() must refuse an empty application name";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "No Application Name ist set; Tapi Off.");
  }
  markCommands();
  // OpenLine turns the missing name into a false result instead of letting the exception out, and
  // does not touch the line.
  EXPECT_FALSE(addon->OpenLine());
  EXPECT_TRUE(newCommands().isEmpty());
}

// A line name without a completed test and a completed test without a line name are each not
// enough. In neither case may binding or opening send a command to the line.
TEST_F(AddonTest, UntestedConfigurationOrNoLineNameKeepsTheLineClosed) {
  addon->Information().Line_Name = kLine;  // still the untested marker
  addon->SetTapiPro(&line);
  EXPECT_FALSE(addon->OpenLine());
  configure(-1, true, QString());
  addon->SetTapiPro(&line);
  EXPECT_FALSE(addon->OpenLine());
  EXPECT_TRUE(line.commands().isEmpty()) << line.commands().join(", ").toStdString();
  EXPECT_FALSE(addon->LineOpen());
}

TEST_F(AddonTest, LineThatAnswersOpensForAutomatedVoiceAsOwner) {
  openLine();
  // The close comes from the detection that runs when the control is bound, the open from
  // OpenLine. The numbers are media mode 8, automated voice, and privilege 4, owner.
  EXPECT_EQ(line.commands(), (QStringList{"close", "open " + kLine + " 8 4"}));
  EXPECT_TRUE(addon->LineOpen());
  EXPECT_EQ(addon->OpenMediaMode(), MediaMode::AutomatedVoice);
  // Opening again closes the open line first; an error is a false result.
  line.failNextOpen(LineOpenError::Failed, "kaputt");
  EXPECT_FALSE(addon->OpenLine());
  // One close and one open: an error of this kind is not followed by a second attempt.
  EXPECT_EQ(newCommands(), (QStringList{"close", "open " + kLine + " 8 4"}));
}

TEST_F(AddonTest, OpeningEmptiesTheTypedNumber) {
  configure();
  addon->SetTapiPro(&line);
  // Stands for digits left over from earlier typing, which must not run into the next number.
  addon->ManuellNumber = "0301";
  ASSERT_TRUE(addon->OpenLine());
  EXPECT_TRUE(addon->ManuellNumber.isEmpty());
}

struct OpenCase {
  const char* name;
  LineOpenError error;  // of the first open
  QStringList opens;    // media mode and privilege of each open
  bool opened;          // OpenLine's result
  bool lineLeftOpen;
  bool canAnswer;
};

class OpenFallbackTest : public AddonTest, public ::testing::WithParamInterface<OpenCase> {};

// Plays one error of the first open against a line that cannot answer, and compares the commands,
// the result and the state the line is left in.
TEST_P(OpenFallbackTest, LineThatCannotAnswerOpensForInteractiveVoice) {
  const OpenCase& c = GetParam();
  SimulatedLine plain({kLine}, callsOnly());
  configure();
  addon->SetTapiPro(&plain);
  if (c.error != LineOpenError::None) plain.failNextOpen(c.error, "LINEERR");
  // Taken after the control is bound, so that the detection's own commands stay out of the
  // comparison.
  const qsizetype before = plain.commands().size();
  EXPECT_EQ(addon->OpenLine(), c.opened);
  QStringList expected;
  for (const QString& open : c.opens) expected << "open " + kLine + " " + open;
  EXPECT_EQ(plain.commands().mid(before), expected);
  EXPECT_EQ(addon->LineOpen(), c.lineLeftOpen);
  EXPECT_EQ(addon->CanAnswer(), c.canAnswer);
}

// Only the first open fails; a second one succeeds. An invalid media mode changes the privilege
// from 4 to 2, so the line is only monitored and cannot take calls. An unavailable resource
// repeats the same open and leaves the line open although OpenLine returns false, which is why
// result and line state are separate columns. Other errors are not retried.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenFallbackTest,
    ::testing::Values(
        OpenCase{"Opens", LineOpenError::None, {"4 4"}, true, true, true},
        OpenCase{
            "InvalidMediaModeRetriesAsMonitor", LineOpenError::InvalidMediaMode, {"4 4", "4 2"}, true, true, false},
        OpenCase{"ResourceUnavailableReopensButFails",
                 LineOpenError::ResourceUnavailable,
                 {"4 4", "4 4"},
                 false,
                 true,
                 true},
        OpenCase{"OtherErrorFails", LineOpenError::Failed, {"4 4"}, false, false, false},
        OpenCase{"NoSuchLineFails", LineOpenError::NoSuchLine, {"4 4"}, false, false, false}),
    velmora::testing::caseName);

TEST_F(AddonTest, ControlThatGoesAwayLeavesTheTelephonyClosed) {
  // Held by pointer so that it can be destroyed while the add-on still lives.
  auto shortLived = std::make_unique<SimulatedLine>();
  configure();
  addon->SetTapiPro(shortLived.get());
  ASSERT_TRUE(addon->OpenLine());
  // Destroyed while open. From here on the add-on must not reach through its pointer to the
  // control.
  shortLived.reset();
  EXPECT_FALSE(addon->LineOpen());
  EXPECT_FALSE(addon->OpenLine());
  addon->MakeCall("030123456");  // nothing to call through, nothing happens
}

struct DetectionCase {
  const char* name;
  LineCapabilities caps;
  vmSERVICE_LIST services;
  TPhoneTyp phoneType;
  int volume, gain;  // taken into the configuration
};

// Calls, hook and buttons are on for every phone, and only the kind and the two levels vary. With
// phoneButtons set here, the test can show that the detection does not take it over.
LineCapabilities withPhone(PhoneKind kind, bool volume, bool gain) {
  LineCapabilities caps;
  caps.makeCall = caps.answerCall = true;
  caps.phone = caps.phoneHook = caps.phoneButtons = true;
  caps.phoneVolume = volume;
  caps.phoneGain = gain;
  caps.phoneKind = kind;
  return caps;
}

// Takes pointers to the members that shall be true; all others keep their default, so a table row
// names just the services it expects.
vmSERVICE_LIST services(std::initializer_list<bool vmSERVICE_LIST::*> flags) {
  vmSERVICE_LIST list;
  for (bool vmSERVICE_LIST::*flag : flags) list.*flag = true;
  return list;
}

class DetectionTest : public AddonTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectionTest, CapabilitiesOfTheConfiguredLineBecomeTheServices) {
  const DetectionCase& c = GetParam();
  // The configured line comes second, so a detection that simply took the first line would not
  // match the configuration.
  SimulatedLine device({"Andere Leitung", kLine}, c.caps);
  // Opened beforehand to give the detection an open line to close; the levels set next are what it
  // should read from the phone.
  ASSERT_TRUE(device.open(kLine, MediaMode::InteractiveVoice, CallPrivilege::Owner).ok());
  device.setPhoneVolume(30000);
  device.setPhoneGain(20000);
  configure();
  // Recognisable starting values that tell the outcomes apart: they stay when there is no phone
  // and are replaced when there is one.
  addon->Information().Volume = 111;
  addon->Information().Gain = 222;
  addon->SetTapiPro(&device);

  EXPECT_FALSE(device.isOpen()) << "the detection closes the line";
  const vmSERVICE_LIST& found = addon->TapiServices();
  EXPECT_EQ(found.MakeCall, c.services.MakeCall);
  EXPECT_EQ(found.AnswerCall, c.services.AnswerCall);
  EXPECT_EQ(found.CallerID, c.services.CallerID);
  EXPECT_EQ(found.HoldCall, c.services.HoldCall);
  EXPECT_EQ(found.Phone, c.services.Phone);
  EXPECT_EQ(found.PhoneHook, c.services.PhoneHook);
  EXPECT_EQ(found.PhoneVolume, c.services.PhoneVolume);
  EXPECT_EQ(found.PhoneGaint, c.services.PhoneGaint);
  EXPECT_FALSE(found.PhoneButtons) << "only the wizard's phone choice sets it";
  EXPECT_EQ(addon->PhoneType, c.phoneType);
  EXPECT_EQ(addon->Information().Volume, c.volume);
  EXPECT_EQ(addon->Information().Gain, c.gain);
  EXPECT_EQ(addon->HasCallerId(), c.services.CallerID);
  // A single message also shows that binding the control ran the detection only once.
  EXPECT_EQ(addon->StatusMessages(), QStringList{"Hardware Erkennung abgeschlossen."});
}

using S = vmSERVICE_LIST;
// The levels follow the phone. Without one, 111 and 222 remain. With one, each level it supports
// is read from the device, and one it lacks becomes 0, so the speaker without gain ends with 30000
// and 0. Lines without a phone keep the handset type.
INSTANTIATE_TEST_SUITE_P(
    Table, DetectionTest,
    ::testing::Values(DetectionCase{"CallsWithoutPhone", callsOnly(), services({&S::MakeCall, &S::CallerID}),
                                    TPhoneTyp::pHandset, 111, 222},
                      DetectionCase{"HoldOnly",
                                    [] {
                                      LineCapabilities caps;
                                      caps.holdCall = true;
                                      return caps;
                                    }(),
                                    services({&S::HoldCall}), TPhoneTyp::pHandset, 111, 222},
                      DetectionCase{"HeadsetWithLevels", withPhone(PhoneKind::Headset, true, true),
                                    services({&S::MakeCall, &S::AnswerCall, &S::Phone, &S::PhoneHook, &S::PhoneVolume,
                                              &S::PhoneGaint}),
                                    TPhoneTyp::pHeadset, 30000, 20000},
                      DetectionCase{"SpeakerWithoutGain", withPhone(PhoneKind::Speaker, true, false),
                                    services({&S::MakeCall, &S::AnswerCall, &S::Phone, &S::PhoneHook, &S::PhoneVolume}),
                                    TPhoneTyp::pSpeaker, 30000, 0},
                      DetectionCase{"HandsetWithoutLevels", withPhone(PhoneKind::Handset, false, false),
                                    services({&S::MakeCall, &S::AnswerCall, &S::Phone, &S::PhoneHook}),
                                    TPhoneTyp::pHandset, 0, 0}),
    velmora::testing::caseName);

TEST_F(AddonTest, DetectionOfALineThatIsGoneSaysWhy) {
  // The simulated line does not know this name, as when a device was removed after it had been
  // configured.
  configure(-1, true, "Leitung 9");
  addon->SetTapiPro(&line);
  EXPECT_EQ(addon->StatusMessages(),
            QStringList{"Hardware Erkennung meldet: Die Leitung \"Leitung 9\" ist nicht vorhanden."});
  // A failed detection leaves the services off, so no command relies on abilities nobody has
  // confirmed.
  EXPECT_FALSE(addon->TapiServices().MakeCall);
  EXPECT_FALSE(addon->OpenLine());
}

TEST_F(AddonTest, DetectionRunsOnlyForACompletedConfiguration) {
  // Only the name is set; the version still marks the configuration as untested, which alone must
  // hold back the detection.
  addon->Information().Line_Name = kLine;
  addon->SetTapiPro(&line);
  EXPECT_TRUE(addon->StatusMessages().isEmpty());
  EXPECT_FALSE(addon->TapiServices().MakeCall);
  EXPECT_TRUE(line.commands().isEmpty());
}

TEST_F(AddonTest, CommandsNeedTheCapabilityAndAnOpenLine) {
  SimulatedLine noCalls({kLine}, LineCapabilities{});
  configure();
  addon->SetTapiPro(&noCalls);
  // A line opens even when it can do nothing, so the missing capability is the only thing left to
  // stop the dialling below.
  ASSERT_TRUE(addon->OpenLine());
  addon->MakeCall("030123456");
  addon->Redial();
  // The commands are joined so that a dial with whatever number would be found.
  EXPECT_FALSE(noCalls.commands().join(' ').contains("dial"));

  // Binds the add-on to the fixture's line, which can place calls; now only the closed line stands
  // in the way.
  openLine();
  addon->CloseLine();
  addon->MakeCall("030123456");
  // The close is CloseLine's own; MakeCall on the closed line adds nothing.
  EXPECT_EQ(newCommands(), QStringList{"close"});
  ASSERT_TRUE(addon->OpenLine());
  addon->MakeCall("030123456");
  EXPECT_EQ(addon->lastDialledNumber(), "030123456");
  EXPECT_EQ(line.dialledNumber(), "030123456");
  markCommands();
  addon->Redial();
  // Redial ends the call in progress before it dials the remembered number again.
  EXPECT_EQ(newCommands(), (QStringList{"hangup", "dial 030123456"}));
}

TEST_F(AddonTest, ConfigurationAssistantThatSavesRunsTheDetectionAgain) {
  openLine();
  vMTapiInfo saved;
  saved.Version = vMTapiInfo::testedVersion();
  saved.Line_Name = kLine;
  // Differs from the -1 that openLine configured, so a 4 in the add-on later proves that the
  // stored configuration was read again.
  saved.RingsToAnswer = 4;
  saved.Save(kTapiApplicationName);
  dialogs->assistantSaves = false;
  // Makes sure the line is open beforehand; otherwise finding it closed for the assistant would
  // prove nothing.
  ASSERT_TRUE(addon->LineOpen());
  EXPECT_FALSE(addon->ShowConfigAssistant(nullptr));
  EXPECT_FALSE(dialogs->lineOpenForAssistant) << "the assistant's own device needs the line";
  EXPECT_EQ(addon->Information().RingsToAnswer, 4) << "the assistant starts from the stored configuration";
  // The one message stems from binding the control; an assistant left without saving must not
  // start another detection.
  EXPECT_EQ(addon->StatusMessages().size(), 1);

  dialogs->assistantSaves = true;
  EXPECT_TRUE(addon->ShowConfigAssistant(nullptr));
  EXPECT_EQ(dialogs->calls, (QStringList{"assistant", "assistant"}));
  // Saving ran the detection a second time and added its message.
  EXPECT_EQ(addon->StatusMessages().size(), 2);

  // With the windows gone nobody can be asked, which counts as not saved. The fixture's dialogs
  // pointer is no longer valid after this.
  addon->setDialogs(nullptr);
  EXPECT_FALSE(addon->ShowConfigAssistant(nullptr));
}

TEST_F(AddonTest, PhoneLevelsGoToTheConfigurationAndThePhone) {
  openLine();
  addon->SetPhoneLevels(30000, 12000);
  EXPECT_EQ(addon->Information().Volume, 30000);
  EXPECT_EQ(addon->Information().Gain, 12000);
  EXPECT_EQ(line.phoneVolume(), 30000);
  EXPECT_EQ(line.phoneGain(), 12000);
  // Each test starts with an empty registry, so even the existence of this key would mean that
  // something had been written.
  EXPECT_FALSE(
      registry::Registry(registry::HKEY_LOCAL_MACHINE).KeyExists("\\Software\\korrand\\Services\\Tapi\\Velmora3"))
      << "the levels are not saved";
}

}  // namespace
}  // namespace velmora::contacts::testing
