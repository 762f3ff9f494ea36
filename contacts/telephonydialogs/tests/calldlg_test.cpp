/*
 * Tests the active-call window against an add-on and a simulated line. The tests write the
 * add-on's call record, either before the window is built or followed by callInfoChange, and read
 * back the widgets. In the other direction they press buttons and menu items and check the
 * signals, the record and the commands that reached the line. Most state is shared through the
 * fixture's add-on, so the order of opening the line, filling the record and building the window
 * matters in each test.
 */
#include "contacts/telephonydialogs/corner_placement.h"
#include "contacts/telephonydialogs/person_list_view.h"
#include "contacts/telephonydialogs/qa_calldlg.h"
#include "contacts/telephonydialogs/telephony_windows.h"
#include "contacts/telephonydialogs/tests/telephony_dialogs_fixture.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace velmora::contacts::testing {
namespace {

using desk::TAdressTyp;
using desk::TCallTyp;
using desk::TvelmoraCallInfo;

// Leaves the call type alone, so a test that needs an incoming call or a redial sets it
// separately.
void knownCompany(TvelmoraCallInfo& call) {
  call.UseFirstPerson = true;
  call.FirstPerson.AdrID = 7;
  call.FirstPerson.AdrTyp = TAdressTyp::atxCorp;
  call.FirstPerson.Caption = QStringLiteral("Muster GmbH");
  call.FirstPerson.Place = QStringLiteral("20095 Hamburg");
  call.FirstPerson.setNumber(QStringLiteral("040111222"));
}

// The two entries differ in every value, so a test can tell which one was passed on: choosing the
// second must yield 12, 21 and 2.
void twoCandidates(TvelmoraCallInfo& call) {
  call.UsePersons = true;
  call.Persons = {{QStringLiteral("Beispiel Anna"), 11, 0, 1, TAdressTyp::atxWoMan},
                  {QStringLiteral("Probe Hans"), 12, 21, 2, TAdressTyp::atxMan}};
}

QAction* actionNamed(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  // Records the failure without leaving the test, hence the null result below.
  ADD_FAILURE() << "no menu item " << text.toStdString();
  return nullptr;
}

// One call record and what the window shows for it.
struct RefreshCase {
  const char* name;
  // Closed opens no line at all; the other two open one through the add-on, with or without the
  // monitor privilege.
  enum { Closed, Owner, Monitor } lineOpening;
  // Runs when the window already exists, so its changes become visible only through the signal
  // sent afterwards.
  std::function<void(TvelmoraCallInfo&, TvelmTapiAddon&)> setUp;
  bool callPanel;
  bool incomingPanel;
  // Compared only in rows with incomingPanel set, as is pickUpHint; elsewhere the value has no
  // effect.
  bool answerEnabled;  // "Annehmen" and "Ablehnen"
  bool pickUpHint;
  bool candidates;
  bool redialPanel;
  // Also decides whether the contact person's panel is expected, so the two cannot disagree within
  // a row.
  int height;
  const char* firmaCaption;
  const char* firma;
  const char* number;
  const char* redialText;
};

const RefreshCase kRefreshCases[] = {
    {"ManualPersonIsAnUnknownNumber", RefreshCase::Closed,
     [](TvelmoraCallInfo& call, TvelmTapiAddon&) {
       call.UseManPerson = true;
       // The number stands in the first person although UseFirstPerson is off; the window must
       // show it but still call the party unknown.
       call.FirstPerson.setNumber(QStringLiteral("0301234"));
     },
     false, false, true, false, false, false, 354, "Anrufer", "Noch unbekannte Telefonummer.", "0301234", ""},
    {"ManualPersonBeforeTheLookupShowsTheTypedDigits", RefreshCase::Closed,
     [](TvelmoraCallInfo& call, TvelmTapiAddon&) {
       call.UseManPerson = true;
       // Here the first person has no number yet, so the digits come from ManPerson.
       call.ManPerson.setNumber(QStringLiteral("0897"));
     },
     false, false, true, false, false, false, 354, "Anrufer", "Noch unbekannte Telefonummer.", "0897", ""},
    {"OutgoingCallToCompanyWithContactPerson", RefreshCase::Closed,
     [](TvelmoraCallInfo& call, TvelmTapiAddon&) {
       // No call type is set, so this row also pins down that a fresh record shows the call panel.
       knownCompany(call);
       call.UseNextPerson = true;
       call.NextPerson.AdrTyp = TAdressTyp::atxMan;
       call.NextPerson.Caption = QStringLiteral("Karl Muster");
     },
     true, false, true, false, false, false, 525, "Firma", "Muster GmbH", "040111222", ""},
    {"IncomingCallInMonitorPrivilegeCannotBeTaken", RefreshCase::Monitor,
     [](TvelmoraCallInfo& call, TvelmTapiAddon&) {
       // A monitoring line sees the call but cannot take it: the panel appears with both buttons
       // disabled and the hint to pick up.
       call.CallTyp = TCallTyp::ctInCome;
       call.FirstPerson.setNumber(QStringLiteral("0897770"));
     },
     false, true, false, true, false, false, 354, "Anrufer", "Unbekannter Anrufer.", "0897770", ""},
    {"IncomingCallAsOwnerFromKnownMan", RefreshCase::Owner,
     [](TvelmoraCallInfo& call, TvelmTapiAddon&) {
       call.CallTyp = TCallTyp::ctInCome;
       call.UseFirstPerson = true;
       call.FirstPerson.AdrTyp = TAdressTyp::atxMan;
       call.FirstPerson.Caption = QStringLiteral("Probe Hans");
       call.FirstPerson.setNumber(QStringLiteral("0897770"));
     },
     false, true, true, false, false, false, 354, "Vor- nach Nachname", "Probe Hans", "0897770", ""},
    {"SeveralCandidatesShowTheirPanel", RefreshCase::Closed,
     [](TvelmoraCallInfo& call, TvelmTapiAddon&) {
       // Candidates alone identify nobody, so the party stays an unknown caller with an empty
       // number.
       call.CallTyp = TCallTyp::ctInCome;
       twoCandidates(call);
     },
     false, true, true, false, true, false, 354, "Anrufer", "Unbekannter Anrufer.", "", ""},
    {"ScheduledRedialReplacesTheCandidates", RefreshCase::Closed,
     [](TvelmoraCallInfo& call, TvelmTapiAddon& addon) {
       knownCompany(call);
       twoCandidates(call);
       // The interval is in milliseconds: 180000 / 60000 gives the 3 minutes in the expected text.
       addon.SetInterval(180000);
       call.CallTyp = TCallTyp::ctAutoDial;
     },
     false, false, true, false, false, true, 354, "Firma", "Muster GmbH", "040111222",
     "Autom.Wiederwahl auf 3 Min aktiviert."},
};

class CallDialogRefresh : public TelephonyDialogsTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(CallDialogRefresh, ShowsTheCallRecordAfterEachChange) {
  const RefreshCase& c = GetParam();
  if (c.lineOpening != RefreshCase::Closed) openAddonLine(c.lineOpening == RefreshCase::Monitor);
  // Built before the record is filled, so the row tests the refresh and not the first display.
  Tqa_calldlg window(*addon);
  c.setUp(addon->CallInfo(), *addon);
  addon->CallInfo().Status = QStringLiteral("Verbunden.");
  // Nothing watches the record itself; a change reaches the window through this signal.
  Q_EMIT addon->callInfoChange(0);

  // The window is never shown here, so isVisible() would be false throughout. isVisibleTo() tells
  // whether the panel would appear if the window were shown.
  EXPECT_EQ(window.pnl_call->isVisibleTo(&window), c.callPanel);
  EXPECT_EQ(window.pnl_incoming->isVisibleTo(&window), c.incomingPanel);
  if (c.incomingPanel) {
    EXPECT_EQ(window.btn_answer->isEnabled(), c.answerEnabled);
    EXPECT_EQ(window.btn_reject->isEnabled(), c.answerEnabled);
    EXPECT_EQ(window.lbl_pickUp->isVisibleTo(&window), c.pickUpHint);
  }
  EXPECT_EQ(window.pnl_persons->isVisibleTo(&window), c.candidates);
  EXPECT_EQ(window.pnl_redial->isVisibleTo(&window), c.redialPanel);
  EXPECT_EQ(window.pnl_contact->isVisibleTo(&window), c.height == Tqa_calldlg::kHeightWithContact);
  EXPECT_EQ(window.size(), QSize(484, c.height));
  EXPECT_EQ(window.lbl_firma->text(), QString::fromUtf8(c.firmaCaption));
  EXPECT_EQ(window.edt_firma->text(), QString::fromUtf8(c.firma));
  EXPECT_EQ(window.edt_number->text(), QString::fromUtf8(c.number));
  EXPECT_EQ(window.edt_status->text(), QStringLiteral("Verbunden."));
  if (c.redialPanel) {
    EXPECT_EQ(window.lbl_redial->text(), QString::fromUtf8(c.redialText));
  }
  // The party's "..." and "Neu" only make sense for an identified address.
  const bool identified = addon->CallInfo().UseFirstPerson && !addon->CallInfo().UseManPerson;
  // True for the known company and the known man, false for the manual numbers and for a call that
  // has only candidates.
  EXPECT_EQ(window.btn_party->isEnabled(), identified);
  EXPECT_EQ(window.mnu_new->menuAction()->isVisible(), identified);
}

INSTANTIATE_TEST_SUITE_P(Table, CallDialogRefresh, ::testing::ValuesIn(kRefreshCases), velmora::testing::caseName);

using CallDialogTest = TelephonyDialogsTest;

TEST_F(CallDialogTest, ContactPersonAndCandidatesShownAtOnceWhenBound) {
  TvelmoraCallInfo& call = addon->CallInfo();
  knownCompany(call);
  twoCandidates(call);
  call.UseNextPerson = true;
  call.NextPerson.Caption = QStringLiteral("Karl Muster");
  call.NextPerson.Position = QStringLiteral("Einkauf");
  call.NextPerson.Represent = QStringLiteral("Eva Muster");
  call.NextPerson.Note = QStringLiteral("ruft oft an");

  // No signal follows, so everything checked below must come from the constructor reading the
  // record.
  Tqa_calldlg window(*addon);

  EXPECT_EQ(window.edt_contactName->text(), QStringLiteral("Karl Muster"));
  EXPECT_EQ(window.edt_position->text(), QStringLiteral("Einkauf"));
  EXPECT_EQ(window.edt_represent->text(), QStringLiteral("Eva Muster"));
  EXPECT_EQ(window.edt_note->text(), QStringLiteral("ruft oft an"));
  EXPECT_EQ(window.edt_place->text(), QStringLiteral("20095 Hamburg"));
  ASSERT_EQ(window.lv_persons->topLevelItemCount(), 2);
  // The first candidate is selected without any action by the user.
  EXPECT_EQ(window.lv_persons->currentItem(), window.lv_persons->topLevelItem(0));
  EXPECT_EQ(window.height(), 525);
}

TEST_F(CallDialogTest, HoldAndVolumeFollowOptionAndCapabilities) {
  Tqa_calldlg window(*addon);
  struct Case {
    bool useHold, holdCall, phoneVolume;
  };
  // The first case allows everything, the second lacks the line's capability and the third the
  // user's option. Parking needs both, so only the first enables it; the volume item depends on
  // its capability alone.
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    addon->Information().UseHold = c.useHold;
    addon->TapiServices().HoldCall = c.holdCall;
    addon->TapiServices().PhoneVolume = c.phoneVolume;
    Q_EMIT addon->callInfoChange(0);
    EXPECT_EQ(window.btn_hold->isEnabled(), c.useHold && c.holdCall) << c.useHold << c.holdCall;
    EXPECT_EQ(window.mnu_volume->isEnabled(), c.phoneVolume);
  }
}

TEST_F(CallDialogTest, ResultCodeShrinksTheWindowAndTheHeaderBringsItBack) {
  knownCompany(addon->CallInfo());
  Tqa_calldlg window(*addon);
  // Really shown, because the test goes on to check position, opacity and isVisible().
  window.show();
  QSignalSpy requests(addon.get(), &TvelmTapiAddon::processRequest);

  QAction* contact = actionNamed(window.mnu_new, QStringLiteral("Kontakt"));
  ASSERT_NE(contact, nullptr);
  contact->trigger();

  // The choice must be announced exactly once, with the code as the signal's first argument and
  // the same code left in the record.
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests.at(0).at(0).toInt(), 1);
  EXPECT_EQ(addon->CallInfo().ResultCode, 1);
  EXPECT_TRUE(window.shrunk());
  EXPECT_EQ(window.size(), QSize(90, 90));
  // 100 / 255 is about 0.392; the tolerance absorbs rounding when the opacity is stored in coarser
  // steps.
  EXPECT_NEAR(window.windowOpacity(), 100.0 / 255.0, 0.01);
  EXPECT_EQ(window.pos(), cornerPosition(workAreaOf(&window), QSize(90, 90)));
  EXPECT_FALSE(window.pnl_body->isVisible());

  // Sent straight to the header, so the test does not depend on where the real pointer is.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(window.img_header, &enter);

  EXPECT_FALSE(window.shrunk());
  // Back to 354 and not 525, since the record names a company without a contact person.
  EXPECT_EQ(window.size(), QSize(484, 354));
  EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
  EXPECT_TRUE(window.pnl_body->isVisible());
  // Halving whole pixels can put the centre off by one in each direction, which makes a distance
  // of 2.
  EXPECT_LE((QRect(window.pos(), window.size()).center() - workAreaOf(&window).center()).manhattanLength(), 2)
      << "centred on the work area";
}

// Two controls share code 8, the menu item for the address profile and the desktop button; the
// other codes from 0 to 7, except 1, occur once each. Code 1 is covered by the shrinking test.
TEST_F(CallDialogTest, EveryMenuItemAndButtonSendsItsResultCode) {
  Tqa_calldlg window(*addon);
  QSignalSpy requests(addon.get(), &TvelmTapiAddon::processRequest);
  const struct {
    std::function<void()> choose;
    int code;
  } choices[] = {
      {[&] { actionNamed(window.mnu_more, QStringLiteral("Adressprofil im Desktop zeigen"))->trigger(); }, 8},
      {[&] { window.btn_desktop->click(); }, 8},
      {[&] { actionNamed(window.mnu_new, QStringLiteral("Termin"))->trigger(); }, 2},
      {[&] { actionNamed(window.mnu_new, QStringLiteral("Adressinfo"))->trigger(); }, 3},
      {[&] { actionNamed(window.mnu_new, QStringLiteral("Auftrag"))->trigger(); }, 4},
      {[&] { actionNamed(window.mnu_new, QStringLiteral("Reklamation"))->trigger(); }, 5},
      {[&] { actionNamed(window.mnu_new, QStringLiteral("Bank/Kreditkarte"))->trigger(); }, 6},
      {[&] { actionNamed(window.mnu_more, QStringLiteral("Neue Adresse..."))->trigger(); }, 0},
      {[&] { actionNamed(window.mnu_more, QStringLiteral("Suchen..."))->trigger(); }, 7},
  };
  for (const auto& choice : choices) {
    // One spy serves the whole loop, so it is emptied to count only the current choice.
    requests.clear();
    choice.choose();
    ASSERT_EQ(requests.size(), 1) << choice.code;
    EXPECT_EQ(requests.at(0).at(0).toInt(), choice.code);
    EXPECT_EQ(addon->CallInfo().ResultCode, choice.code);
  }
}

TEST_F(CallDialogTest, ChoosingACandidateAsksForItsPersonsAndKeepsItSelected) {
  twoCandidates(addon->CallInfo());
  addon->CallInfo().CallTyp = TCallTyp::ctInCome;
  // The main window answers by filling the persons and announcing the change.
  QList<QList<int>> asked;
  // Sender and receiver live in the same thread, so the handler runs inside the click and has
  // finished when mouseClick() returns.
  QObject::connect(addon.get(), &TvelmTapiAddon::needNewPersonInfo, addon.get(),
                   [this, &asked](int link1, int link2, int objLinkZ) {
                     asked.append({link1, link2, objLinkZ});
                     addon->CallInfo().UseFirstPerson = true;
                     addon->CallInfo().FirstPerson.AdrTyp = TAdressTyp::atxMan;
                     addon->CallInfo().FirstPerson.Caption = QStringLiteral("Probe Hans");
                     // Refreshes the window while it is still handling the selection, the
                     // situation in which the chosen row could get lost.
                     Q_EMIT addon->callInfoChange(0);
                   });
  Tqa_calldlg window(*addon);
  window.show();
  // Item rectangles and mouse positions are dependable only once the window is laid out and on
  // screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QTreeWidgetItem* second = window.lv_persons->topLevelItem(1);
  ASSERT_NE(second, nullptr);
  // visualItemRect() is relative to the viewport, so the click has to go there and not to the tree
  // itself.
  QTest::mouseClick(window.lv_persons->viewport(), Qt::LeftButton, {},
                    window.lv_persons->visualItemRect(second).center());

  // Exactly one request: reselecting the row during the refresh must not ask again, or request and
  // refresh would feed each other.
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.at(0), (QList<int>{12, 21, 2}));
  EXPECT_EQ(window.edt_firma->text(), QStringLiteral("Probe Hans"));
  ASSERT_NE(window.lv_persons->currentItem(), nullptr);
  // The index counts from 0, so 1 is the second candidate.
  EXPECT_EQ(window.lv_persons->currentItem()->data(0, kCandidateIndexRole).toInt(), 1);
}

TEST_F(CallDialogTest, HoldTogglesTheLineAndTheCaption) {
  openLine();
  addon->Information().UseHold = true;
  addon->TapiServices().HoldCall = true;
  ASSERT_TRUE(line->dial(QStringLiteral("040111222")));
  // Parking needs a connected call, so the call is dialled and answered before the window is
  // built.
  ASSERT_TRUE(line->injectFarEndAnswers());
  Tqa_calldlg window(*addon);

  // click() does nothing on a disabled button, which is why option and capability were set
  // beforehand.
  window.btn_hold->click();
  EXPECT_TRUE(line->isOnHold());
  EXPECT_EQ(window.btn_hold->text(), QStringLiteral("Gespräch holen"));
  window.btn_hold->click();
  EXPECT_FALSE(line->isOnHold());
  EXPECT_EQ(window.btn_hold->text(), QStringLiteral("Gespräch parken"));
}

TEST_F(CallDialogTest, AnswerTakesTheCallOnAnOpenLineOnly) {
  addon->CallInfo().CallTyp = TCallTyp::ctInCome;
  addon->TapiServices().AnswerCall = true;
  Tqa_calldlg window(*addon);

  // Calls the handler directly, so it runs whether or not the button is enabled. Without an open
  // line it must leave a message and keep the incoming panel.
  window.btn_answerClick();
  EXPECT_EQ(addon->StatusMessages().value(addon->StatusMessages().size() - 1),
            QStringLiteral("Keine offene Telefonleitung verfügbar."));
  EXPECT_TRUE(window.pnl_incoming->isVisibleTo(&window));

  openLine();
  ASSERT_TRUE(line->injectIncomingCall({QStringLiteral("0897770"), {}, telephony::CallerIdAddress}));
  window.btn_answer->click();
  // The same window now succeeds, and its panels move from incoming to connected without the test
  // sending a signal.
  EXPECT_EQ(line->callState(), telephony::CallState::Connected);
  EXPECT_FALSE(window.pnl_incoming->isVisibleTo(&window));
  EXPECT_TRUE(window.pnl_call->isVisibleTo(&window));
}

TEST_F(CallDialogTest, RejectAndHangUpEndTheCallAndCloseTheWindow) {
  addon->setDialogs(std::make_unique<TelephonyWindows>());
  // The add-on owns the windows; this plain pointer only gives access to callDialog(), which the
  // general interface does not offer.
  auto* windows = static_cast<TelephonyWindows*>(addon->dialogs());
  const struct {
    const char* name;
    std::function<void(Tqa_calldlg&)> press;
    const char* statusMessage;
    bool lineStaysOpen;
  } cases[] = {
      {"Ablehnen", [](Tqa_calldlg& window) { window.btn_reject->click(); }, "Anruf wurde ablehnt.", true},
      {"Auflegen", [](Tqa_calldlg& window) { window.btn_hangUp->click(); }, "Aufgelegt.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every pass needs its own open line, since the previous one closes it at the end.
    openAddonLine(false);
    ASSERT_TRUE(line->injectIncomingCall({QStringLiteral("0897770"), {}, telephony::CallerIdAddress}));
    addon->ShowCallDialog();
    ASSERT_TRUE(windows->callDialogShown());
    // Guarded, so the test can see later that the window was deleted without touching freed
    // memory.
    QPointer<Tqa_calldlg> window = windows->callDialog();
    ASSERT_FALSE(window.isNull());

    c.press(*window);

    EXPECT_TRUE(line->commands().contains(QStringLiteral("hangup")));
    EXPECT_TRUE(addon->StatusMessages().contains(QString::fromUtf8(c.statusMessage)));
    // Rejecting leaves the line open for the next caller, while hanging up closes it at first.
    EXPECT_EQ(line->isOpen(), c.lineStaysOpen);
    EXPECT_FALSE(windows->callDialogShown());
    EXPECT_FALSE(addon->CallDlgShow());
    // Closing only hides the window and schedules its deletion, so the deferred work has to be run
    // before the pointer can be expected to be null.
    releaseClosedWindows();
    // The line listens again for the next caller.
    QCoreApplication::processEvents();
    // In the Auflegen pass the line was closed right after the click, so it has been reopened by
    // work that ran since.
    EXPECT_TRUE(line->isOpen());
    ASSERT_TRUE(line->injectIncomingCall({QStringLiteral("0897771"), {}, telephony::CallerIdAddress}));
    line->hangUp();
    EXPECT_TRUE(window.isNull()) << "the closed window is released";
    line->close();
  }
}

TEST_F(CallDialogTest, CancellingTheRedialStopsTheTimerAndClosesTheLine) {
  openLine();
  knownCompany(addon->CallInfo());
  addon->SetInterval(180000);
  ASSERT_TRUE(addon->redialTimer().isActive());
  Tqa_calldlg window(*addon);
  // Setting the interval is enough to bring up the redial panel; the test never sets the call type
  // itself.
  ASSERT_TRUE(window.pnl_redial->isVisibleTo(&window));
  QSignalSpy states(addon.get(), &TvelmTapiAddon::callStateChange);

  window.btn_redialCancel->click();

  EXPECT_FALSE(addon->redialTimer().isActive());
  EXPECT_EQ(addon->CallInfo().CallTyp, TCallTyp::ctMakeCall);
  ASSERT_FALSE(states.isEmpty());
  // The first state reported after the click must already be the end of the call.
  EXPECT_EQ(states.at(0).at(0).toInt(), csCallEnded);
  EXPECT_FALSE(line->isOpen());
}

TEST_F(CallDialogTest, RedialNowDialsTheLastNumberAgain) {
  openLine();
  addon->TapiServices().MakeCall = true;
  addon->MakeCall(QStringLiteral("040111222"));
  ASSERT_EQ(line->dialledNumber(), QStringLiteral("040111222"));
  // Ends the first call, so the redial starts from an idle line.
  line->hangUp();
  addon->SetInterval(180000);
  Tqa_calldlg window(*addon);

  window.btn_redialNow->click();

  EXPECT_FALSE(addon->redialTimer().isActive());
  // Two matching commands: one from MakeCall() above and one from the button.
  EXPECT_EQ(line->commands().filter(QStringLiteral("dial 040111222")).size(), 2);
}

}  // namespace
}  // namespace velmora::contacts::testing
