/*
 * Takes the configuration wizard through its pages and checks its texts, the pages within reach,
 * what it does to its line and what it stores. WizardTest gives the wizard a factory for simulated
 * devices and keeps a pointer to the latest one, so that a test can inject calls, rings, keys and
 * failures. A typical test builds the wizard, picks a line, moves to a later page and presses a
 * button. Answers to message and input boxes are scripted before the click that opens them, and
 * modal windows are operated by a zero timer that fires while the click is still running.
 */
#include "contacts/telephonydialogs/qa_tapiconfig.h"
#include "contacts/telephonydialogs/qd_sipaccount.h"
#include "contacts/telephonydialogs/telephony_windows.h"
#include "contacts/telephonydialogs/tests/telephony_dialogs_fixture.h"
#include "platform/registry/registry_error.h"
#include "platform/ui/testing/scripted_inputs.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace velmora::contacts::testing {
namespace {

using telephony::CallPrivilege;
using telephony::LineCapabilities;
using telephony::MediaMode;
using telephony::SimulatedLine;

// The widest set of capabilities used here. With the phone kind Headset the wizard lists the phone
// of line "SIP 2" as "SIP 2, Headset".
LineCapabilities fullLine() {
  LineCapabilities caps;
  caps.makeCall = caps.answerCall = caps.callerId = caps.holdCall = true;
  caps.phone = caps.phoneHook = caps.phoneButtons = caps.phoneVolume = caps.phoneGain = true;
  caps.phoneKind = telephony::PhoneKind::Headset;
  return caps;
}

// Such a line is rated "Geeignet." and its test opens it as owner in automated voice mode.
LineCapabilities answerOnly() {
  LineCapabilities caps;
  caps.answerCall = true;
  return caps;
}

// Such a line is rated "Eingeschränkt geeignet.". Whether it can answer as well shows when the
// wizard tries to open it as owner.
LineCapabilities callOnly() {
  LineCapabilities caps;
  caps.makeCall = true;
  return caps;
}

// Collects one column of the top rows in view order, so that a single comparison covers the
// number, the order and the wording of the rows.
QStringList itemTexts(const QTreeWidget* view, int column = 0) {
  QStringList texts;
  for (int row = 0; row < view->topLevelItemCount(); ++row) texts.append(view->topLevelItem(row)->text(column));
  return texts;
}

// The wizard over a simulated device of its own with the given lines.
class WizardTest : public TelephonyDialogsTest {
 protected:
  // Builds the wizard and prepares its first page. A configuration that the wizard is to find must
  // be saved before this call, because the start page depends on it.
  Tqa_tapiconfig& wizard(const QStringList& lines, const LineCapabilities& caps) {
    // The lines and capabilities are captured by value: the wizard calls the factory again after
    // its options were changed, when the arguments of this function are long gone.
    wizard_ = std::make_unique<Tqa_tapiconfig>(*addon, nullptr, [this, lines, caps](QObject* parent) {
      // With devicesMade at 0 the first device gets the lines passed in. From the second on,
      // linesOfLaterDevices takes over if it is set.
      device = new SimulatedLine(devicesMade > 0 && linesOfLaterDevices ? *linesOfLaterDevices : lines, caps, parent);
      ++devicesMade;
      return device;
    });
    wizard_->prepareForConfiguration();
    return *wizard_;
  }

  // Clicks the line of that name in the list of page 1.
  static void chooseLine(Tqa_tapiconfig& wizard, const QString& name) {
    // The assertion demands exactly one match. When it fails it leaves just this helper, and the
    // calling test runs on.
    const QList<QTreeWidgetItem*> found = wizard.lv_lines->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // The signal is emitted by hand, standing in for a mouse click on the row.
    Q_EMIT wizard.lv_lines->itemClicked(found.first(), 0);
  }

  // The wizard was built on the add-on, so it has to go before the base class destroys the add-on
  // and its line. The device goes with the wizard.
  void TearDown() override {
    wizard_.reset();
    TelephonyDialogsTest::TearDown();
  }

  SimulatedLine* device = nullptr;  // the wizard's latest, owned by it
  // Also tells the factory whether it is making the first device, so it is raised after the lines
  // were picked.
  int devicesMade = 0;
  // The lines of the devices the wizard makes after its first (unset: the
  // first one's).
  std::optional<QStringList> linesOfLaterDevices;

 private:
  std::unique_ptr<Tqa_tapiconfig> wizard_;
};

// Capabilities left at their defaults take both lines out of the list. Without a line to choose, a
// jump to the test page is ignored and the wizard stays where it is.
TEST_F(WizardTest, LinesWithoutCapabilitiesAreNotOfferedAndPageTwoStaysOutOfReach) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("ISDN 1"), QStringLiteral("ISDN 2")}, LineCapabilities{});

  EXPECT_EQ(w.lv_lines->topLevelItemCount(), 0);
  EXPECT_EQ(w.activePage(), Tqa_tapiconfig::pgDevice);
  EXPECT_FALSE(w.pageShown(Tqa_tapiconfig::pgTest));
  EXPECT_FALSE(w.pageShown(Tqa_tapiconfig::pgAdjust));
  EXPECT_FALSE(w.pageShown(Tqa_tapiconfig::pgFinish));
  w.setActivePage(Tqa_tapiconfig::pgTest);
  EXPECT_EQ(w.activePage(), Tqa_tapiconfig::pgDevice);
  EXPECT_FALSE(w.pnl_phone->isEnabled());
}

struct LineChoiceCase {
  const char* name;
  LineCapabilities caps;
  const char* kindText;
  // When this is false the test ends before the line is opened, and the mode and privilege of the
  // row are not compared.
  bool testPage;
  MediaMode testMode;
  CallPrivilege testPrivilege;
};

// A line with a phone but no calls is still listed, unlike one without any capability, yet it
// opens no way to the test page.
LineCapabilities phoneOnly() {
  LineCapabilities caps;
  caps.phone = true;
  caps.phoneKind = telephony::PhoneKind::Handset;
  return caps;
}

const LineChoiceCase kLineChoices[] = {
    {"AnsweringLineIsAutomatedVoice", answerOnly(), "Geeignet.", true, MediaMode::AutomatedVoice, CallPrivilege::Owner},
    {"CallingLineIsInteractiveVoice", callOnly(), "Eingeschränkt geeignet.", true, MediaMode::InteractiveVoice,
     CallPrivilege::Monitor},
    {"LineWithoutCallsIsNotRecognised", phoneOnly(), "Nicht erkannt.", false, MediaMode::InteractiveVoice,
     CallPrivilege::Monitor},
};

class WizardLineChoice : public WizardTest, public ::testing::WithParamInterface<LineChoiceCase> {};

TEST_P(WizardLineChoice, KindTextTestPageAndTestLineMode) {
  const LineChoiceCase& c = GetParam();
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, c.caps);
  ASSERT_EQ(w.lv_lines->topLevelItemCount(), 1);
  EXPECT_EQ(w.lv_lines->topLevelItem(0)->text(1), QString::fromUtf8(c.kindText));

  chooseLine(w, QStringLiteral("SIP 1"));
  EXPECT_EQ(w.chosenLine(), QStringLiteral("SIP 1"));
  EXPECT_EQ(w.pageShown(Tqa_tapiconfig::pgTest), c.testPage);
  if (!c.testPage) return;

  w.setActivePage(Tqa_tapiconfig::pgTest);
  // Waiting for a call opens the chosen line, which makes the mode and privilege visible on the
  // device.
  w.btn_wait->click();
  EXPECT_TRUE(device->isOpen());
  EXPECT_EQ(device->openLineName(), QStringLiteral("SIP 1"));
  // The mode follows the capabilities of the line: a line that can just call is opened for
  // monitoring here, even though it passes the owner check made on entering the page.
  EXPECT_EQ(device->openMediaMode(), c.testMode);
  EXPECT_EQ(device->openPrivilege(), c.testPrivilege);
}

INSTANTIATE_TEST_SUITE_P(Table, WizardLineChoice, ::testing::ValuesIn(kLineChoices), velmora::testing::caseName);

struct CompatibilityCase {
  const char* name;
  LineCapabilities caps;
  // Makes the device refuse the next open, which is the wizard's attempt as owner on entering the
  // test page.
  bool ownerOpenFails;
  // The six result rows in their order: outgoing calls, answering, caller ID, silent mode, hold,
  // phone.
  QStringList texts;
};

// The second and third case have the same capabilities and differ in the owner open alone: where
// it succeeds the line counts as answering, where it fails it does not.
const CompatibilityCase kCompatibility[] = {
    {"FullLine",
     fullLine(),
     false,
     {"Ausgehende Rufe werden unterstützt.", "Rufeannahme wird unterstützt.",
      "Erkennung der Anrufer (CID, CallerID) wird unterstützt.", "Silent Modus wird nicht unterstützt.",
      "Leitungsmerkmal \"HOLD\" wird unterstützt.", "Evtl. Telefon, Lautsprecher oder Headset erkannt."}},
    {"CallingLineThatOpensAsOwnerAnswersToo",
     callOnly(),
     false,
     {"Ausgehende Rufe werden unterstützt.", "Rufeannahme wird unterstützt.",
      "Erkennung der Anrufer (CID, CallerID) wird nicht unterstützt.", "Silent Modus wird nicht unterstützt.",
      "Leitungsmerkmal \"HOLD\" wird nicht unterstützt.", "Telefon, Lautsprecher oder Headset nicht angeschlossen."}},
    {"CallingLineRefusingTheOwnerDoesNotAnswer",
     callOnly(),
     true,
     {"Ausgehende Rufe werden unterstützt.", "Rufeannahme wird nicht unterstützt.",
      "Erkennung der Anrufer (CID, CallerID) wird nicht unterstützt.", "Silent Modus wird nicht unterstützt.",
      "Leitungsmerkmal \"HOLD\" wird nicht unterstützt.", "Telefon, Lautsprecher oder Headset nicht angeschlossen."}},
    {"AnsweringLineOnly",
     answerOnly(),
     false,
     {"Ausgehende Rufe werden nicht unterstützt.", "Rufeannahme wird unterstützt.",
      "Erkennung der Anrufer (CID, CallerID) wird nicht unterstützt.", "Silent Modus wird nicht unterstützt.",
      "Leitungsmerkmal \"HOLD\" wird nicht unterstützt.", "Telefon, Lautsprecher oder Headset nicht angeschlossen."}},
};

class WizardCompatibility : public WizardTest, public ::testing::WithParamInterface<CompatibilityCase> {};

TEST_P(WizardCompatibility, ResultTextsAndCapabilities) {
  const CompatibilityCase& c = GetParam();
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, c.caps);
  chooseLine(w, QStringLiteral("SIP 1"));
  // Must come before the page change, because entering the page runs the check that is to fail.
  if (c.ownerOpenFails) device->failNextOpen(telephony::LineOpenError::Failed, QStringLiteral("belegt"));

  w.setActivePage(Tqa_tapiconfig::pgTest);

  EXPECT_EQ(itemTexts(w.lv_results), c.texts);
  // Taken from the expected text and not from caps.answerCall: for callOnly() that flag is false,
  // yet the line answers if it opens as owner.
  const bool answers = c.texts.at(1) == QStringLiteral("Rufeannahme wird unterstützt.");
  EXPECT_EQ(w.services().AnswerCall, answers);
  EXPECT_EQ(w.services().MakeCall, c.caps.makeCall);
  EXPECT_EQ(w.services().CallerID, c.caps.callerId);
  EXPECT_EQ(w.services().HoldCall, c.caps.holdCall);
  // The test page leads on to the settings, not yet to "Fertig".
  EXPECT_TRUE(w.pageShown(Tqa_tapiconfig::pgAdjust));
  EXPECT_FALSE(w.pageShown(Tqa_tapiconfig::pgFinish));
}

INSTANTIATE_TEST_SUITE_P(Table, WizardCompatibility, ::testing::ValuesIn(kCompatibility), velmora::testing::caseName);

TEST_F(WizardTest, TestCallDialsTheNumberAskedForAndHangsUp) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 1"));
  w.setActivePage(Tqa_tapiconfig::pgTest);
  // Has to exist and hold its answer before the click, since the question for the number is asked
  // and answered within it.
  ui::testing::ScriptedInputs inputs;
  inputs.answer(QStringLiteral("0301234"));

  w.btn_call->click();

  ASSERT_EQ(inputs.asked().size(), 1u);
  EXPECT_EQ(inputs.asked().front().caption, QStringLiteral("Telefonnummer eingeben."));
  EXPECT_TRUE(inputs.asked().front().prompt.startsWith(QStringLiteral("Bitte gebe eine Rufnummer ein")));
  EXPECT_EQ(device->dialledNumber(), QStringLiteral("0301234"));
  EXPECT_EQ(device->openMediaMode(), MediaMode::AutomatedVoice);
  const QString memo = w.memo_status->toPlainText();
  EXPECT_TRUE(memo.contains(QStringLiteral("Rufe Nummer 0301234"))) << memo.toStdString();
  EXPECT_TRUE(memo.contains(QStringLiteral("Anruf-Status: DIALING")));
  // The wizard is not shown in this test, so isVisible() would be false in any case. isVisibleTo()
  // tells whether the button would appear along with the wizard.
  EXPECT_TRUE(w.btn_hangUp->isVisibleTo(&w));

  w.btn_hangUp->click();
  EXPECT_FALSE(w.btn_hangUp->isVisibleTo(&w));
  EXPECT_EQ(device->callState(), telephony::CallState::Idle);
  EXPECT_TRUE(w.memo_status->toPlainText().contains(QStringLiteral("Verbindung getrennt.")));
}

TEST_F(WizardTest, TestCallThatCannotBePlacedShowsTheTspMessage) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 1"));
  w.setActivePage(Tqa_tapiconfig::pgTest);
  ui::testing::ScriptedInputs inputs;
  inputs.answer(QStringLiteral("0301234"));
  // Set after the test page was entered. The owner check on entry opens the line too and would
  // otherwise use up the failure meant for the call.
  device->failNextOpen(telephony::LineOpenError::Failed, QStringLiteral("kein Agent"));
  messages.expect(ui::mrOk,
                  QStringLiteral("Der Anruf konnte nicht durchgeführt werden. Der TSP meldetet einen Fehler."));

  w.btn_call->click();

  EXPECT_TRUE(device->dialledNumber().isEmpty());
  EXPECT_TRUE(w.memo_status->toPlainText().contains(QStringLiteral("TAPI Fehler: kein Agent")));
}

TEST_F(WizardTest, IncomingTestCallReportsCallerAndAsksFromTheThirdRing) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 1"));
  w.setActivePage(Tqa_tapiconfig::pgTest);
  w.btn_wait->click();

  // The offer and the first two rings only report the call (no box).
  ASSERT_TRUE(device->injectIncomingCall({QStringLiteral("0897770"), {}, telephony::CallerIdAddress}));
  // The incoming call brings its first ring along, so this one is number 2.
  ASSERT_EQ(device->injectRing(), 2);
  const QString memo = w.memo_status->toPlainText();
  EXPECT_TRUE(memo.contains(QStringLiteral("Anruf-Status: OFFERING")));
  // One report each for the offer, the first ring and the second ring.
  EXPECT_EQ(memo.count(QStringLiteral("Anruf erkannt.")), 3) << memo.toStdString();
  EXPECT_TRUE(memo.contains(QStringLiteral("Erkannte CallerID : 0897770")));

  // The box opens and is answered inside injectRing(), so the answer is scripted just before, and
  // the call is already connected when that function returns.
  messages.expect(ui::mrYes, QStringLiteral("Möchtest Du den Anruf entgegennehmen?"));
  ASSERT_EQ(device->injectRing(), 3);
  EXPECT_EQ(device->callState(), telephony::CallState::Connected);
  EXPECT_TRUE(w.memo_status->toPlainText().contains(QStringLiteral("Anruf angenommen.")));
  EXPECT_TRUE(w.memo_status->toPlainText().contains(QStringLiteral("Verbunden.")));
}

// A caller line appears when exactly one of the flags is set. The last case combines address and
// name, matches none of the single flags and so leaves the memo without a caller line, although
// both values are known.
TEST_F(WizardTest, CallerIdTextsFollowSingleFlagsOnly) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 1"));
  w.setActivePage(Tqa_tapiconfig::pgTest);
  const struct {
    telephony::CallerId id;
    const char* text;  // empty: no caller line
  } cases[] = {
      {{{}, {}, telephony::CallerIdBlocked}, "CallerID wird von Anrufer unterdrückt (CLIP)"},
      {{{}, QStringLiteral("Zentrale"), telephony::CallerIdName}, "Erkannte CallerID : Zentrale (switch name table)"},
      {{{}, {}, telephony::CallerIdUnavailable}, "Die CallerID ist zur Zeit nicht verfügbar."},
      {{QStringLiteral("0897770"), QStringLiteral("Zentrale"), telephony::CallerIdAddress | telephony::CallerIdName},
       ""},
  };
  for (const auto& c : cases) {
    // Each round waits anew and starts with an empty memo, so that the lines found belong to this
    // call and not to the one before.
    w.btn_wait->click();
    w.memo_status->clear();
    ASSERT_TRUE(device->injectIncomingCall(c.id));
    const QStringList lines = w.memo_status->toPlainText().split(QLatin1Char('\n'));
    const QStringList callerLines = lines.filter(QStringLiteral("CallerID"));
    if (*c.text == '\0') {
      EXPECT_TRUE(callerLines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
    } else {
      ASSERT_FALSE(callerLines.isEmpty()) << c.text;
      EXPECT_EQ(callerLines.first(), QString::fromUtf8(c.text));
    }
    // Ends the call so that the device can take the next one.
    device->hangUp();
  }
}

// Goes from the line choice to the settings page of a new configuration.
void reachSettings(Tqa_tapiconfig& w) {
  w.setActivePage(Tqa_tapiconfig::pgTest);
  w.setActivePage(Tqa_tapiconfig::pgAdjust);
  ASSERT_EQ(w.activePage(), Tqa_tapiconfig::pgAdjust);
  ASSERT_TRUE(w.pageShown(Tqa_tapiconfig::pgFinish));
}

TEST_F(WizardTest, FinishSavesTheConfigurationAndCloses) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1"), QStringLiteral("SIP 2")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 2"));
  reachSettings(w);
  w.cb_autoAnswer->setChecked(true);
  EXPECT_EQ(w.edt_rings->text(), QStringLiteral("2"));
  w.edt_rings->setText(QStringLiteral("3"));
  w.cb_hold->setChecked(true);
  w.cb_hangUpBusy->setChecked(false);
  // Two lines with a phone each give two entries, and index 1 is "SIP 2, Headset".
  w.cmb_phone->setCurrentIndex(1);
  // Called directly, because setting the index from code does not emit the activated signal that a
  // choice by the user does.
  w.phoneChosen(1);
  w.cb_usePhone->setChecked(true);
  w.tb_volume->setValue(40000);
  w.tb_gain->setValue(12000);
  w.show();
  w.setActivePage(Tqa_tapiconfig::pgFinish);

  w.btn_finish->click();

  EXPECT_TRUE(w.saved());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  // A new object loaded from the registry, so the checks below see what was really written and not
  // what the add-on holds in memory.
  vMTapiInfo stored;
  stored.Load(kTapiApplicationName);
  EXPECT_TRUE(stored.tested());
  EXPECT_EQ(stored.Version, vMTapiInfo::testedVersion());
  EXPECT_EQ(stored.Line_Name, QStringLiteral("SIP 2"));
  EXPECT_EQ(stored.Phone_Name, QStringLiteral("SIP 2, Headset"));
  EXPECT_EQ(stored.RingsToAnswer, 3);
  EXPECT_TRUE(stored.UseHold);
  EXPECT_TRUE(stored.UsePhone);
  EXPECT_TRUE(stored.UsePhoneButton);
  EXPECT_FALSE(stored.HangUpWhenBusy);
  EXPECT_EQ(stored.Volume, 40000);
  EXPECT_EQ(stored.Gain, 12000);
}

// A count of -1 stands for no automatic answering, so it cannot be mistaken for a number of rings.
TEST_F(WizardTest, FinishWithoutAutomaticAnsweringStoresNoRingCount) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, answerOnly());
  chooseLine(w, QStringLiteral("SIP 1"));
  reachSettings(w);
  w.cb_autoAnswer->setChecked(false);
  w.btn_finish->click();

  vMTapiInfo stored;
  stored.Load(kTapiApplicationName);
  EXPECT_EQ(stored.RingsToAnswer, -1);
  EXPECT_EQ(stored.Line_Name, QStringLiteral("SIP 1"));
}

TEST_F(WizardTest, FailingSaveShowsTheReasonAndKeepsTheWizardOpen) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 1"));
  reachSettings(w);
  // Replaces the step that writes the configuration. The text of the error must turn up in the
  // message box after the colon, and the wizard must stay open so that the input is not lost.
  w.saveConfiguration = [] {
    throw registry::RegistryError(registry::RegistryError::Kind::Io, QStringLiteral("Die Datei ist gesperrt."));
  };
  w.show();
  messages.expect(ui::mrOk, QStringLiteral("Die Einstellungen der Telefonhardware konnten nicht gespeichert "
                                           "werden: Die Datei ist gesperrt."));

  w.btn_finish->click();

  EXPECT_FALSE(w.saved());
  EXPECT_TRUE(w.isVisible());
}

TEST_F(WizardTest, AutomaticAnsweringWithoutRingCountStopsFinish) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 1"));
  reachSettings(w);
  int saves = 0;
  // Counts instead of saving. The count staying at 0 shows that the ring count is checked before
  // anything is written.
  w.saveConfiguration = [&saves] { ++saves; };
  w.cb_autoAnswer->setChecked(true);
  w.edt_rings->clear();
  w.show();
  messages.expect(ui::mrOk, QStringLiteral("Gebe an nach wie vielen Klingeltönen der PC automatisch abnehmen soll."));

  w.btn_finish->click();

  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(w.saved());
  EXPECT_TRUE(w.isVisible());
}

TEST_F(WizardTest, TestedConfigurationOpensOnTheSettings) {
  vMTapiInfo tested;
  tested.Line_Name = QStringLiteral("SIP 1");
  tested.Phone_Name = QStringLiteral("SIP 1, Headset");
  tested.RingsToAnswer = 4;
  tested.UseHold = true;
  tested.HangUpWhenBusy = true;
  tested.Volume = 30000;
  tested.Gain = 20000;
  // The version is what marks a configuration as tested. With it the wizard skips the choice and
  // the test of the line and starts at the settings.
  tested.Version = vMTapiInfo::testedVersion();
  tested.Save(kTapiApplicationName);

  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());

  EXPECT_EQ(w.activePage(), Tqa_tapiconfig::pgAdjust);
  EXPECT_FALSE(w.pageShown(Tqa_tapiconfig::pgDevice));
  EXPECT_FALSE(w.pageShown(Tqa_tapiconfig::pgTest));
  EXPECT_TRUE(w.pageShown(Tqa_tapiconfig::pgFinish));
  EXPECT_TRUE(w.cb_autoAnswer->isChecked());
  EXPECT_EQ(w.edt_rings->text(), QStringLiteral("4"));
  EXPECT_TRUE(w.cb_hold->isChecked());
  EXPECT_EQ(w.cmb_phone->currentText(), QStringLiteral("SIP 1, Headset"));
  EXPECT_EQ(w.tb_volume->value(), 30000);
  EXPECT_EQ(w.tb_gain->value(), 20000);
  EXPECT_EQ(w.edt_lineName->text(), QStringLiteral("SIP 1"));
  EXPECT_EQ(w.edt_version->text(), vMTapiInfo::testedVersion());

  // "Neues Gerät" leads back to the choice of the line.
  w.btn_newDevice->click();
  EXPECT_EQ(w.activePage(), Tqa_tapiconfig::pgDevice);
  EXPECT_FALSE(w.pageShown(Tqa_tapiconfig::pgAdjust));
}

TEST_F(WizardTest, PhoneChoiceShowsItsCapabilitiesAndTheTestsDriveItsLevels) {
  // Volume without gain: the two must be reported separately, in the boxes as well as in the
  // services.
  LineCapabilities volumeOnly = fullLine();
  volumeOnly.phoneGain = false;
  volumeOnly.phoneKind = telephony::PhoneKind::Speaker;
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, volumeOnly);
  ASSERT_EQ(w.cmb_phone->count(), 1);
  EXPECT_EQ(w.cmb_phone->itemText(0), QStringLiteral("SIP 1, Telefonlautsprecher (Speaker)"));
  EXPECT_TRUE(w.pnl_phone->isEnabled());

  w.phoneChosen(0);
  EXPECT_TRUE(w.cb_hook->isChecked());
  EXPECT_TRUE(w.cb_volume->isChecked());
  EXPECT_FALSE(w.cb_gain->isChecked());
  EXPECT_EQ(w.lbl_phoneState->text(), QStringLiteral("Nur Lautsprecher Unterstützung."));
  EXPECT_TRUE(w.services().PhoneVolume);
  EXPECT_FALSE(w.services().PhoneGaint);

  // Before the tests are on, the bars leave the phone alone.
  w.tb_volume->setValue(1000);
  EXPECT_EQ(device->phoneVolume(), 0);
  // Switching the tests on opens the line, and from then on a moved bar reaches the phone at once.
  // The 1000 set before left the phone at 0.
  w.cb_phoneTests->setChecked(true);
  ASSERT_TRUE(device->isOpen());
  w.tb_volume->setValue(50000);
  EXPECT_EQ(device->phoneVolume(), 50000);

  device->injectHook(true);
  // Key numbers 0 to 9 would not cover the whole keypad: 11 is reported as [#] and 10 as [*],
  // while 7 appears as the plain digit.
  device->injectKey(telephony::PhoneKeyModeKeypad, 11);
  device->injectKey(telephony::PhoneKeyModeKeypad, 10);
  device->injectKey(telephony::PhoneKeyModeKeypad, 7);
  device->injectHook(false);
  // The whole memo is compared, so an additional line or another order fails as well.
  EXPECT_EQ(w.memo_phoneTest->toPlainText().split(QLatin1Char('\n')),
            (QStringList{"Telefonhörer abgenommen.", "Knopf [#] gedrückt.", "Knopf [*] gedrückt.", "Knopf 7 gedrückt.",
                         "Telefonhörer ist aufgelegt."}));
}

TEST_F(WizardTest, OptionsStoreTheSipAccountAndStartOverWithTheNewDevice) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 1"));
  reachSettings(w);
  // Stays empty unless the wizard calls the replaced save function, which tells "not saved" from
  // "saved with empty fields".
  std::optional<LineSettings> stored;
  w.saveLineSettingsOf = [&stored](const LineSettings& settings) { stored = settings; };
  // Queued before the click, because the form is modal and the click does not return until it is
  // closed. The timer fires in the event loop of the form and finds it as the active modal widget.
  QTimer::singleShot(0, &w, [] {
    auto* form = qobject_cast<Tqd_sipaccount*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr) << "\"Optionen...\" opens the SIP account form";
    form->edt_user->setText(QStringLiteral("4930111222"));
    form->edt_domain->setText(QStringLiteral("sip.example.net"));
    form->edt_password->setText(QStringLiteral("geheim"));
    form->btn_ok->click();
  });

  w.btn_options->click();

  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->account.user, QStringLiteral("4930111222"));
  EXPECT_EQ(stored->account.domain, QStringLiteral("sip.example.net"));
  EXPECT_EQ(stored->account.password, QStringLiteral("geheim"));
  // The first device was made with the wizard, the second after the form was accepted.
  EXPECT_EQ(devicesMade, 2) << "the wizard made its device again";
  EXPECT_EQ(w.device(), device);
  EXPECT_EQ(itemTexts(w.lv_lines), QStringList{QStringLiteral("SIP 1")});
}

// A SIP account of another number names another line: the line chosen before
// is gone, so the wizard starts over at the choice of the line instead of
// keeping a line that the next start could not open.
TEST_F(WizardTest, OptionsThatRemoveTheChosenLineStartOverAtTheLineChoice) {
  // Applies from the second device on, so the wizard starts with "sip:@" and meets the new name
  // once the account was changed.
  linesOfLaterDevices = QStringList{QStringLiteral("sip:4930111222@127.0.0.1:5080")};
  Tqa_tapiconfig& w = wizard({QStringLiteral("sip:@")}, fullLine());
  chooseLine(w, QStringLiteral("sip:@"));
  reachSettings(w);
  // Nothing is written, as this test is about the pages and not the stored account.
  w.saveLineSettingsOf = [](const LineSettings&) {};
  QTimer::singleShot(0, &w, [] {
    auto* form = qobject_cast<Tqd_sipaccount*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->edt_user->setText(QStringLiteral("4930111222"));
    form->btn_ok->click();
  });

  w.btn_options->click();

  EXPECT_EQ(w.activePage(), Tqa_tapiconfig::pgDevice);
  // All three later pages must be out of reach again, although they were open before the options
  // were changed.
  for (int later : {Tqa_tapiconfig::pgTest, Tqa_tapiconfig::pgAdjust, Tqa_tapiconfig::pgFinish})
    EXPECT_FALSE(w.pageShown(later)) << later;
  EXPECT_EQ(itemTexts(w.lv_lines), QStringList{QStringLiteral("sip:4930111222@127.0.0.1:5080")});
  chooseLine(w, QStringLiteral("sip:4930111222@127.0.0.1:5080"));
  EXPECT_TRUE(w.pageShown(Tqa_tapiconfig::pgTest));
}

// The add-on's "ShowConfigAssistant" through the windows: the wizard over
// the stored line settings, modal, on the page the configuration asks for.
TEST_F(WizardTest, AssistantOfTheAddOnOpensOnThePageOfTheConfiguration) {
  // The add-on builds this wizard itself and does not use the factory of the fixture. The stored
  // backend is what gives it a simulated line.
  LineSettings simulated;
  simulated.backend = LineBackend::Simulated;
  saveLineSettings(simulated);
  addon->setDialogs(std::make_unique<TelephonyWindows>());
  const struct {
    const char* name;
    bool tested;
    int page;
    const char* button;  // pressed in the wizard
    bool saved;
  } cases[] = {
      {"untested", false, Tqa_tapiconfig::pgDevice, "btn_close", false},
      {"tested", true, Tqa_tapiconfig::pgAdjust, "btn_finish", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The configuration saved here stays in the registry for the rest of the test, so the untested
    // case has to come first.
    if (c.tested) {
      vMTapiInfo info;
      info.Line_Name = SimulatedLine::defaultLineName();
      info.Version = vMTapiInfo::testedVersion();
      info.Save(kTapiApplicationName);
    }
    // No page has this number, so the comparison below fails if the timer never got to the wizard.
    int shownPage = -1;
    QTimer::singleShot(0, addon.get(), [&c, &shownPage] {
      auto* wizard = qobject_cast<Tqa_tapiconfig*>(QApplication::activeModalWidget());
      ASSERT_NE(wizard, nullptr);
      shownPage = wizard->activePage();
      EXPECT_EQ(wizard->lv_lines->topLevelItemCount(), 1) << "the simulated line of the stored settings";
      auto* button = wizard->findChild<QPushButton*>(QLatin1String(c.button));
      ASSERT_NE(button, nullptr);
      button->click();
      // Closes a wizard that its button left open. Otherwise the modal call below would not return
      // and the test would hang.
      if (wizard->isVisible()) wizard->reject();
    });

    // Blocks until the wizard is closed and returns whether the configuration was saved.
    EXPECT_EQ(addon->ShowConfigAssistant(nullptr), c.saved);
    EXPECT_EQ(shownPage, c.page);
  }
}

TEST_F(WizardTest, LeavingTheWizardClosesItsLine) {
  Tqa_tapiconfig& w = wizard({QStringLiteral("SIP 1")}, fullLine());
  chooseLine(w, QStringLiteral("SIP 1"));
  w.setActivePage(Tqa_tapiconfig::pgTest);
  w.btn_wait->click();
  // Checked first, since a line that was never opened would pass the check for a closed one below.
  ASSERT_TRUE(device->isOpen());
  w.show();

  w.findChild<QPushButton*>(QStringLiteral("btn_close"))->click();

  EXPECT_FALSE(device->isOpen());
  EXPECT_FALSE(w.saved());
  vMTapiInfo stored;
  stored.Load(kTapiApplicationName);
  EXPECT_FALSE(stored.tested()) << "\"Beenden\" saves nothing";
}

}  // namespace
}  // namespace velmora::contacts::testing
