// The main window's telephony over a registered add-on and the telephony
// service of a tenant: starting the line, the call-state pictures, caller
// identification, the requests of the call window, "Weitere..." and the
// call commands.
#include "desk/mainwindow/telephony_events.h"

#include "core/log/command_line.h"
#include "core/services/velm_services.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "desk/telephony/telephony_window.h"
#include "desk/telephony/testing/fake_telephony_addon.h"
#include "desk/telephony/tests/tapi_tenant_fixture.h"
#include "platform/ui/testing/scripted_inputs.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include <memory>

namespace velmora::desk {
namespace {

using testing::FakeCard;
using testing::FakeSession;
using testing::FakeTelephonyAddon;

// Joins a tenant's test data from the base fixture with a main window, a fake add-on and the real
// telephony service. A test first sets options and the add-on's behaviour, then calls openWindow,
// and from there drives the handlers and reads what the add-on, the commands and the pictures
// recorded.
class TelephonyWindow : public testing::TapiTenantFixture {
 protected:
  void SetUp() override {
    TapiTenantFixture::SetUp();
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    // The query reads ctiOn through this each time it is asked, so a test can switch the option
    // while the window is open.
    core::setCtiOptionQuery([this] { return ctiOn; });
    // The service asks the window as in the program.
    core::registerServiceFactory(QStringLiteral("TAO"), [this] {
      // Takes the base fixture's context and replaces only the readiness check and the current
      // address, so a dial through the service depends on the window's own telephony and starts
      // from muster.
      TTapiServices::Context context = serviceContext();
      context.telephonyReady = telephonyWindowReady;
      context.currentAdressId = [this] { return muster; };
      return std::make_unique<TTapiServices>(context);
    });
    // With Admin no right withholds a command, which leaves the telephony state, the card and the
    // option to decide what is enabled.
    session.rights.Admin = true;
    core::CreateStandardServices();
    // Both commands only note that they ran. SuchenalteVersion1 is noted under the shorter word
    // "Suchen", which the expected lists use.
    registerMainWindowCommand(QStringLiteral("NeuerKontakt1"),
                              [this](Tfrm_kdr1&) { ran << QStringLiteral("NeuerKontakt1"); });
    registerMainWindowCommand(QStringLiteral("SuchenalteVersion1"),
                              [this](Tfrm_kdr1&) { ran << QStringLiteral("Suchen"); });
  }

  void TearDown() override {
    // The window goes first, while the add-on, the services and the registered commands it works
    // with still exist. After that the global registrations are undone, because they point into
    // this fixture or its members.
    window.reset();
    setTelephonyAddon(nullptr);
    clearRegisteredMainWindowCommands();
    core::FreeStandardServices();
    // The factory set in SetUp captures this. An empty one takes its place so that a later
    // creation of services cannot call into a destroyed fixture.
    core::registerServiceFactory(QStringLiteral("TAO"), {});
    core::setCtiOptionQuery({});
    TapiTenantFixture::TearDown();
  }

  // The window as the program makes it: the add-on comes after the window.
  void openWindow(bool withAddon = true) {
    // With withAddon false the test registers the add-on itself and decides when, or whether,
    // telephonyAddonAttached runs.
    window = std::make_unique<Tfrm_kdr1>(session, &card);
    if (!withAddon) return;
    setTelephonyAddon(&addon);
    window->telephonyAddonAttached();
  }

  // Dereferences the window, so it may be used only after openWindow; tapi() needs only the
  // services that SetUp created.
  TelephonyEvents& events() const { return window->telephonyEvents(); }
  TTapiServices& tapi() const { return *GetTapiServices(); }
  bool enabled(const char* name) const { return window->action(QLatin1String(name))->isEnabled(); }
  QStringList shownPictures() const {
    QStringList shown;
    // isHidden reads the label's own state. isVisible would be false for each label here, since
    // these tests never show the window.
    for (QLabel* p :
         {events().cti_call, events().cti_connected, events().cti_income, events().cti_busy, events().cti_tapierror})
      if (!p->isHidden()) shown << p->objectName();
    return shown;
  }

  bool ctiOn = true;
  FakeSession session;
  FakeCard card;
  FakeTelephonyAddon addon;
  QStringList ran;
  // Declared after the session, the card and the add-on, so that it would be destroyed before them
  // even without the reset in TearDown.
  std::unique_ptr<Tfrm_kdr1> window;
};

// ---- starting the telephony ------------------------------------------------------

struct StartCase {
  const char* name;
  // useCti is the user's option and force the argument of InitTelephony. lineOpen means the line
  // is open beforehand, lineOpens that an attempt succeeds, configured that the add-on has a line
  // name, and throws that opening raises an error.
  bool useCti, force, lineOpen, lineOpens, configured, throws;
  ui::ModalResult answer;  // to the one box expected (mrNone: no box)
  // Part of the message is enough: the two unconfigured rows expect the same box through a long
  // and a short piece of its text.
  const char* boxText;
  bool result;
  int openAttempts;
  // The add-on's recorded calls joined with "|"; empty when there must be none.
  const char* addonCalls;
  const char* panel;
};

// Without the option and without force the line is not even tried: 0 attempts and an empty panel.
// An unconfigured line gives false after its one attempt whatever the answer, and Yes only adds
// ShowConfigAssistant. After an error, Ignore leads to a second attempt and true, while Abort
// stops at one attempt with false and an empty panel.
const StartCase kStartCases[] = {
    {"LineAlreadyOpen", false, false, true, true, true, false, ui::mrNone, "", true, 0, "", ""},
    {"OptionOffWithoutForce", false, false, false, true, true, false, ui::mrNone, "", false, 0, "", ""},
    {"OptionOffWithForce", false, true, false, true, true, false, ui::mrNone, "", true, 1, "", "Ruferkennung"},
    {"LineOpens", true, false, false, true, true, false, ui::mrNone, "", true, 1, "", "Ruferkennung"},
    {"ConfiguredLineFails", true, false, false, false, true, false, ui::mrNone, "", false, 1, "", "Ruferkennung"},
    {"NotConfiguredYesOpensTheAssistant", true, false, false, true, false, false, ui::mrYes,
     "Die Telefon-Unterstützung wurde noch nicht eingerichtet.", false, 1, "ShowConfigAssistant", "Ruferkennung"},
    {"NotConfiguredNo", true, false, false, true, false, false, ui::mrNo, "noch nicht eingerichtet", false, 1, "",
     "Ruferkennung"},
    {"ErrorIgnoreTriesOnceMore", true, false, false, true, true, true, ui::mrIgnore,
     "Klicken Sie auf [Ignorieren] und probieren Sie es damit gleich nocheinmal.", true, 2, "", "Ruferkennung"},
    {"ErrorAbort", true, false, false, true, true, true, ui::mrAbort, "nicht bereit", false, 1, "", ""},
};

// TelephonyWindow already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TelephonyStart : public TelephonyWindow, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TelephonyStart, InitTelephony) {
  const StartCase& c = GetParam();
  // The window is built without an add-on, and telephonyAddonAttached is not called afterwards.
  // The attempts counted below therefore come from InitTelephony alone.
  openWindow(false);
  setTelephonyAddon(&addon);
  session.opts.UseCTI = c.useCti;
  addon.open = c.lineOpen;
  addon.opens = c.lineOpens;
  addon.throwsOnOpen = c.throws;
  if (!c.configured) addon.lineName.clear();
  ui::testing::ScriptedMessages messages;
  if (c.answer != ui::mrNone) messages.expect(c.answer, QString::fromUtf8(c.boxText));

  EXPECT_EQ(window->InitTelephony(c.force), c.result);
  EXPECT_EQ(addon.openAttempts, c.openAttempts);
  EXPECT_EQ(addon.calls.join(u'|'), QLatin1String(c.addonCalls));
  EXPECT_EQ(window->statusPanel[5]->text(), QString::fromUtf8(c.panel));
}

INSTANTIATE_TEST_SUITE_P(ByLine, TelephonyStart, ::testing::ValuesIn(kStartCases), velmora::testing::caseName);

TEST_F(TelephonyWindow, WithoutCallerIdThePanelSaysSo) {
  openWindow(false);
  setTelephonyAddon(&addon);
  addon.callerId = false;
  // force is true, so the result does not hang on UseCTI.
  ASSERT_TRUE(window->InitTelephony(true));
  EXPECT_EQ(window->statusPanel[5]->text(), QStringLiteral("Keine Ruferk."));
}

// With UseCTI on the window starts the telephony; the error picture shows
// while it cannot, and goes once the registered add-on's line opens.
TEST_F(TelephonyWindow, TheErrorPictureFollowsTheStart) {
  session.opts.UseCTI = true;
  openWindow(false);
  EXPECT_EQ(shownPictures(), QStringList{QStringLiteral("cti_tapierror")}) << "no add-on: no telephony";
  EXPECT_EQ(events().cti_tapierror->toolTip(),
            QStringLiteral("Die Telefonhardware ist nicht online. Die CTI-Funktionen wurden deaktiviert."));
  // Attaching an add-on is not enough to clear the picture: as long as its line refuses to open,
  // cti_tapierror stays.
  addon.opens = false;
  setTelephonyAddon(&addon);
  window->telephonyAddonAttached();
  EXPECT_EQ(shownPictures(), QStringList{QStringLiteral("cti_tapierror")});
  addon.opens = true;
  // A repeated telephonyAddonAttached tries the line again, so a failed start can be made good
  // without a new window.
  window->telephonyAddonAttached();
  EXPECT_TRUE(shownPictures().isEmpty());
  EXPECT_TRUE(addon.open);
}

TEST_F(TelephonyWindow, TheServiceDialsOnlyWhileTheWindowsTelephonyIsReady) {
  session.opts.UseCTI = true;
  // Must be set before openWindow, which attaches the add-on; otherwise the start would already
  // open the line.
  addon.opens = false;
  openWindow();
  {
    ui::testing::ScriptedMessages messages;
    // A dial that is refused ends in this box and does not reach the add-on, as the single entry
    // in addon.calls confirms at the end.
    messages.expect(ui::mrOk, QStringLiteral("Einrichtungs-Assistenten"));
    tapi().Dial(QStringLiteral("040111222"));
  }
  addon.opens = true;
  // No second telephonyAddonAttached comes in between: the service asks for readiness again at
  // this dial, and now the line can be opened.
  tapi().Dial(QStringLiteral("040111222"));
  EXPECT_EQ(addon.calls, QStringList{QStringLiteral("MakeCall 040111222")});
}

// ---- pictures ---------------------------------------------------------------------

TEST_F(TelephonyWindow, PicturesFollowTheCallState) {
  openWindow();
  const struct {
    int state;
    const char* shown;
  } states[] = {{0, "cti_call"}, {1, "cti_connected"}, {2, ""}, {3, "cti_income"}, {4, "cti_busy"}, {5, ""}, {9, ""}};
  for (const auto& s : states) {
    // Each row starts from state 1 with cti_connected showing. The rows with an empty name thereby
    // prove that a picture is taken away, and the others that the old one gives way to the new.
    events().velmTapiAddon1CallStateChange(1);
    events().velmTapiAddon1CallStateChange(s.state);
    // The names are joined, so a second picture left showing fails the comparison too.
    EXPECT_EQ(shownPictures().join(u','), QLatin1String(s.shown)) << "state " << s.state;
  }
  EXPECT_EQ(events().cti_connected->toolTip(), QStringLiteral("Aktives Gepräch. Doppelklick beendet es."));
}

TEST_F(TelephonyWindow, DoubleClicksHangUpOrShowTheCallWindow) {
  openWindow();
  {
    ui::testing::ScriptedMessages messages;
    // Answering No must leave the call up, which is why the add-on's calls are checked before the
    // second double click is answered with Yes.
    messages.expect(ui::mrNo, QStringLiteral("Möchten Sie das Gespräch wirklich auflegen?"));
    events().cti_connectedDblClick();
    EXPECT_TRUE(addon.calls.isEmpty());
    messages.expect(ui::mrYes, QStringLiteral("wirklich auflegen"));
    events().cti_connectedDblClick();
  }
  events().cti_callDblClick();  // without asking
  // The party dialled last. The double click on cti_busy copies it to FirstPerson before the
  // check, so the call window opens with that address.
  addon.call.CallAdressId = anna;
  events().cti_busyDblClick();
  EXPECT_EQ(addon.calls,
            (QStringList{QStringLiteral("HangUp"), QStringLiteral("HangUp"), QStringLiteral("ShowCallDialog")}));
  EXPECT_EQ(addon.call.FirstPerson.AdrID, anna) << "the redial is prepared for the party dialled last";

  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Die konfigurierte Telefonhardware konnte nicht angesprochen werden."));
  events().cti_tapierrorClick();
}

// ---- caller identification ---------------------------------------------------------

struct CallerCase {
  const char* name;
  const char* callerId;
  int kind;
  bool secondSearch;  // CTIc21param2
  // "vorher" is the text the test sets beforehand; a row that expects it says that the status is
  // not touched.
  const char* status;
  int candidates;
  bool usePersons;
  bool identified;  // UseFirstPerson
};

// The percentage follows from the first search: one hit gives 100 %, three give 33 %. The second
// search raises the candidates from 3 to 6, yet the status stays at 33 %. UsePersons is expected
// only with several candidates, UseFirstPerson as soon as there is one.
const CallerCase kCallerCases[] = {
    {"NotRecognised", "040111222", 0, false, "Rufnummer nicht erkannt.", 0, false, false},
    {"Unknown", "3-3", 1, false, "Unbeaknnter Anrufer mit der Rufnummer 3-3", 0, false, false},
    {"OneHit", "040111222", 1, false, "Erkannte Rufnummer 040111222, 100 % Treffer", 1, false, true},
    {"TypedOnTheKeypad", "040111222", 4, false, "Erkannte Rufnummer 040111222, 100 % Treffer", 1, false, true},
    {"ThreeHits", "0897770", 1, false, "Erkannte Rufnummer 0897770, 33 % Treffer", 3, true, true},
    {"SecondSearchAddsItsCandidates", "0897770", 1, true, "Erkannte Rufnummer 0897770, 33 % Treffer", 6, true, true},
    {"Withheld", "040111222", 3, false, "Der Anrufer unterdrückt seine Rufnummer.", 0, false, false},
    {"NameOnly", "Muster", 2, false, "vorher", 0, false, false},
};

class CallerIdentification : public TelephonyWindow, public ::testing::WithParamInterface<CallerCase> {};

TEST_P(CallerIdentification, StatusAndPersons) {
  const CallerCase& c = GetParam();
  session.opts.CTIc21param2 = c.secondSearch;
  openWindow();
  // The values set here differ from what a recognised call writes, so the checks can tell a
  // handler that wrote something from one that left the call alone.
  addon.call.Status = QStringLiteral("vorher");
  addon.call.UseFirstPerson = false;
  // A value other than 0 makes the reset visible for the kinds that do no lookup.
  tapi().DurchlaufZ = 7;
  events().velmTapiAddon1CallerId(QString::fromUtf8(c.callerId), c.kind);

  const TvelmoraCallInfo& call = addon.call;
  EXPECT_EQ(call.CallerId, QString::fromUtf8(c.callerId));
  EXPECT_EQ(call.Status, QString::fromUtf8(c.status));
  EXPECT_EQ(call.Persons.size(), c.candidates);
  EXPECT_EQ(call.UsePersons, c.usePersons);
  EXPECT_EQ(call.UseFirstPerson, c.identified);
  if (c.kind != 1 && c.kind != 4) {
    EXPECT_EQ(tapi().DurchlaufZ, 0) << "no lookup, the counters reset";
  }
}

INSTANTIATE_TEST_SUITE_P(ByKind, CallerIdentification, ::testing::ValuesIn(kCallerCases), velmora::testing::caseName);

TEST_F(TelephonyWindow, TheFirstCandidateIsTheCallsPerson) {
  openWindow();
  // The number matches three addresses, and anna is the first of them.
  events().velmTapiAddon1CallerId(QStringLiteral("0897770"), 1);
  EXPECT_EQ(addon.call.FirstPerson.AdrID, anna);
  // Mind the order of the arguments: the second one, muster, becomes FirstPerson and the first
  // one, karl, becomes NextPerson.
  events().velmTapiAddon1NeedNewPersonInfo(karl, muster, 3);
  EXPECT_EQ(addon.call.FirstPerson.AdrID, muster);
  EXPECT_EQ(addon.call.NextPerson.AdrID, karl);
}

// ---- requests of the call window ------------------------------------------------------

TEST_F(TelephonyWindow, RequestsRunTheWindowsCommandsAtTheCaller) {
  openWindow();
  addon.call.FirstPerson.AdrID = muster;
  events().velmTapiAddon1ProcessRequest(8);
  EXPECT_EQ(located, QList<int>{muster}) << "8 moves the card";

  // Request 1 moves to the caller and then runs the command, so located grows by one entry
  // although the address is the same as before.
  events().velmTapiAddon1ProcessRequest(1);
  EXPECT_EQ(located, (QList<int>{muster, muster}));
  EXPECT_EQ(ran, QStringList{QStringLiteral("NeuerKontakt1")});

  // The move to this address fails, and the command must not run then, or the contact would be
  // made at whichever address the card happens to show.
  addon.call.FirstPerson.AdrID = missingAddress;
  events().velmTapiAddon1ProcessRequest(1);
  EXPECT_EQ(ran, QStringList{QStringLiteral("NeuerKontakt1")}) << "not at the caller: nothing";
  events().velmTapiAddon1ProcessRequest(7);
  EXPECT_EQ(ran, (QStringList{QStringLiteral("NeuerKontakt1"), QStringLiteral("Suchen")})) << "7 needs no caller";
  // A request number without a command is ignored: the list keeps its two entries.
  events().velmTapiAddon1ProcessRequest(10);
  EXPECT_EQ(ran.size(), 2);
}

TEST_F(TelephonyWindow, ANewAddressGetsTheCallersNumber) {
  openWindow();
  QStringList phones;
  // Takes the place of the card's phone field and notes each number handed to it.
  events().setNewAddressPhone = [&](const QString& number) { phones << number; };
  addon.call.CallerId = QStringLiteral("040 999");
  events().velmTapiAddon1ProcessRequest(0);
  EXPECT_EQ(card.calls.filter(QStringLiteral("new")).size(), 1);
  EXPECT_EQ(window->cardMode(), Tfrm_kdr1::kNew);
  EXPECT_EQ(phones, QStringList{QStringLiteral("040 999")});

  // While the input is pending the card's discard runs first.
  card.calls.clear();
  // The card is still in kNew from the first request, so this one has to discard that input before
  // it starts another address.
  events().velmTapiAddon1ProcessRequest(0);
  EXPECT_EQ(card.calls.first(), QStringLiteral("cancel"));
  EXPECT_EQ(phones.size(), 2);
}

// ---- "Weitere..." and the call commands ---------------------------------------------------

TEST_F(TelephonyWindow, WeitereLooksTheNumberUpAndReportsAConnectedCall) {
  openWindow(false);
  EXPECT_FALSE(enabled("Weitere1")) << "no add-on";
  setTelephonyAddon(&addon);
  // Registering alone does not enable the entry here; this call makes the window take notice of
  // the add-on.
  window->telephonyAddonAttached();
  ASSERT_TRUE(enabled("Weitere1"));

  ui::testing::ScriptedInputs inputs;
  inputs.answer(QStringLiteral("0897770"));
  window->action(QStringLiteral("Weitere1"))->trigger();
  // An ASSERT, because the next line reads the first prompt and would run past the end if none had
  // been shown.
  ASSERT_EQ(inputs.asked().size(), 1u);
  EXPECT_EQ(inputs.asked()[0].caption, QStringLiteral("nummer"));
  EXPECT_EQ(addon.calls, QStringList{QStringLiteral("Simulate CONNECTED")});
  // The same number gives three candidates in the caller table; the typed number goes through the
  // same kind of lookup.
  EXPECT_EQ(addon.call.Persons.size(), 3);
  EXPECT_EQ(addon.call.Persons.value(0).Link1Id, anna);
  EXPECT_TRUE(addon.call.UsePersons);
  EXPECT_EQ(addon.call.CallTyp, TCallTyp::ctInCome);
}

TEST_F(TelephonyWindow, CallCommandsNeedTheCardsCallAndTheService) {
  openWindow();
  EXPECT_FALSE(enabled("Festnetzanrufen1")) << "the card brings no call command";
  QStringList dialled;
  // From here on the card offers a way to dial. The commands are enabled only when
  // AddressDataChanged works out their state again.
  events().dialCardField = [&](const QString& field) { dialled << field; };
  window->AddressDataChanged();
  ASSERT_TRUE(enabled("Festnetzanrufen1"));
  ASSERT_TRUE(enabled("Handyanrufen1"));
  window->action(QStringLiteral("Festnetzanrufen1"))->trigger();
  window->action(QStringLiteral("Handyanrufen1"))->trigger();
  // Each command passes the name of its card field, not a number; finding the number is left to
  // the hook.
  EXPECT_EQ(dialled, (QStringList{QStringLiteral("TELEFON"), QStringLiteral("HANDY")}));

  // A call command needs a number in the card's field.
  events().cardCanDial = [](const QString& field) { return field == QLatin1String("TELEFON"); };
  window->AddressDataChanged();
  EXPECT_TRUE(enabled("Festnetzanrufen1"));
  EXPECT_FALSE(enabled("Handyanrufen1")) << "no mobile number on the card";
  // An empty hook puts no condition on the field, so the checks that follow do not depend on
  // cardCanDial.
  events().cardCanDial = nullptr;

  ctiOn = false;  // UseCTI off: the service is not enabled
  window->AddressDataChanged();
  EXPECT_FALSE(enabled("Festnetzanrufen1"));
  EXPECT_FALSE(enabled("Weitere1"));
  // Back on, so that only the empty card can explain the disabled command below.
  ctiOn = true;
  card.rows = 0;
  window->AddressDataChanged();
  EXPECT_FALSE(enabled("Handyanrufen1")) << "no address to call";
}

}  // namespace
}  // namespace velmora::desk
