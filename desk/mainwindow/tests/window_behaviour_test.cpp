// The main window's rules: rights withhold commands for good, the status
// bar, the resize and popup calculations, the start data and the end of
// start, the card's commands and the user change.
#include "core/controls/speed_button.h"
#include "core/log/command_line.h"
#include "core/startup/soft_start.h"
#include "core/startup/startup_modules.h"
#include "database/rights/withheld_controls.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/mainwindow/tests/card_buttons.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "desk/mainwindow/window_rules.h"
#include "platform/registry/registry.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <memory>
#include <vector>

namespace velmora::desk {

// GoogleTest finds this printer through the namespace of the argument's type, so it has to stand
// in velmora::desk and outside the unnamed namespace below.
void PrintTo(const WindowPlacement& p, std::ostream* out) {
  *out << p.size.width() << " x " << p.size.height() << ", frame at (" << p.framePosition.x() << ", "
       << p.framePosition.y() << ")" << (p.maximized ? ", maximised" : "");
}

namespace {

using testing::expectCardButtonsApart;
using testing::FakeCard;
using testing::FakeSession;

// Holds the session and card that each test's window works with. Tests change them before building
// the window where the start reads the value, and afterwards where a rule reads it on demand. The
// window is a local of the test and so ends before both.
class MainWindow : public ::testing::Test {
 protected:
  MainWindow() { core::setCommandLineForTesting({QStringLiteral("/nosoftstart")}); }
  FakeSession session;
  FakeCard card;
};

TEST_F(MainWindow, WithheldCommandsGetTagThreeAndNoRuleEnablesThem) {
  session.rights.Rights = {QStringLiteral("#003#ADREDIT")};  // no #003#ADRADD, no #003#ADRDEL
  Tfrm_kdr1 window(session, &card);
  // The first two names hang on the right to add an address and the third on the right to delete
  // one. The check goes through component() and the "enabled" property because the names cover
  // menu actions as well as buttons.
  for (const char* name : {"NeuerKunde1", "btn_insert", "Kundelschen1"}) {
    EXPECT_TRUE(database::isWithheld(window.component(QLatin1String(name)))) << name;
    EXPECT_FALSE(window.component(QLatin1String(name))->property("enabled").toBool()) << name;
  }
  // Every rule of the window that enables commands runs.
  window.RefreshMenus();
  window.SetReadOnlyMode();
  window.ndern1Click();
  window.SpeedButton10Click();
  // Even a direct request to enable the command must not get past the withheld mark.
  window.enableComponent(QStringLiteral("NeuerKunde1"), true);
  for (const char* name : {"NeuerKunde1", "btn_insert", "Kundelschen1"})
    EXPECT_FALSE(window.component(QLatin1String(name))->property("enabled").toBool()) << name;
  // The granted right's commands work.
  EXPECT_TRUE(window.action("ndern1")->isEnabled());
  // The counterpart: ndern1 belongs to the one right granted above, so it shows that the mark is
  // set per right and not on all commands.
  EXPECT_FALSE(database::isWithheld(window.action("ndern1")));
}

TEST_F(MainWindow, TemplateMenuNeedsTheRightTemplatesAndBrowseState) {
  const struct {
    const char* name;
    QStringList rights;
    bool templates;
    bool browse;
    bool enabled;
  } cases[] = {
      {"with right and templates", {"#003#TEMPLATES"}, true, true, true},
      {"without right", {}, true, true, false},
      {"no templates", {"#003#TEMPLATES"}, false, true, false},
      {"while editing", {"#003#TEMPLATES"}, true, false, false},
  };
  // Each row gets its own session, card and window, so no rights or menu entries carry over from
  // the row before.
  for (const auto& c : cases) {
    FakeSession s;
    s.rights.Rights = c.rights;
    s.templates = c.templates;
    FakeCard k;
    Tfrm_kdr1 window(s, &k);
    // Set after the window is built, so the start runs alike in each row and only the opening of
    // the menu sees the card in input.
    k.browse = c.browse;
    window.menu(QStringLiteral("Briefvorlage1"))->addAction(QStringLiteral("Angebot"));  // as the builder fills it
    // Opening the edit menu works out the state of its entries; the check has to come after it.
    window.Bearbeiten1Click();
    EXPECT_EQ(window.action("Briefvorlage1")->isEnabled(), c.enabled) << c.name;
  }
}

TEST_F(MainWindow, ComponentsBuiltLaterJoinTheirRight) {
  Tfrm_kdr1 window(session, &card);
  QAction late(QStringLiteral("Ändern"), &window);
  // The object name is what ties a component to its right, so it must be set before guardComponent
  // is called.
  late.setObjectName(QStringLiteral("btn_ap_edit"));
  EXPECT_TRUE(window.guardComponent(&late));
  EXPECT_TRUE(database::isWithheld(&late));  // the user has no #003#APEDIT
  QAction unguarded(&window);
  unguarded.setObjectName(QStringLiteral("Irgendwas1"));
  // False means that no right is tied to the name. A component that has just been withheld returns
  // true, as above.
  EXPECT_FALSE(window.guardComponent(&unguarded));
}

// The window remembers what it found by name; a component freed, renamed or
// made anew under the name is looked up again.
TEST_F(MainWindow, ComponentsAreFoundAgainWhenMadeAnewOrRenamed) {
  Tfrm_kdr1 window(session, &card);
  auto first = std::make_unique<QLabel>(&window);
  first->setObjectName(QStringLiteral("lateLabel"));
  EXPECT_EQ(window.component(QStringLiteral("lateLabel")), first.get());
  // After this the remembered pointer is dead. The lookup must notice that and must not hand it
  // out for the new label.
  first.reset();
  QLabel second(&window);
  second.setObjectName(QStringLiteral("lateLabel"));
  EXPECT_EQ(window.component(QStringLiteral("lateLabel")), &second);
  // Here the label is still alive, so checking that the object exists is not enough: its present
  // name has to match as well.
  second.setObjectName(QStringLiteral("renamed"));
  EXPECT_EQ(window.component(QStringLiteral("lateLabel")), nullptr);
  // A submenu is found under its entry's name, also the second time.
  QMenu* dataFields = window.menu(QStringLiteral("Kundeninformation12"));
  // Two failed lookups would compare equal below, so null is ruled out first.
  ASSERT_NE(dataFields, nullptr);
  EXPECT_EQ(window.menu(QStringLiteral("Kundeninformation12")), dataFields);
}

// The result counts as active only while it is a real part of the card's addresses: 5 of 80 does,
// 80 of 80 does not. In the latter case the returned flag is false although true was passed in. A
// count of -1 stands for a closed result.
TEST(StatusRules, AddressCountTexts) {
  const struct {
    int card, search;
    bool active;
    const char* text;
    bool stillActive;
  } cases[] = {
      {80, 5, true, "5 Adressen von 80 aktiv", true},
      {80, 80, true, "80 Adressen ingesamt", false},
      {80, 5, false, "80 Adressen ingesamt", false},
      {0, -1, false, "0 Adressen ingesamt", false},
  };
  for (const auto& c : cases) {
    const AddressCountStatus status = addressCountStatus(c.card, c.search, c.active);
    EXPECT_EQ(status.text, QString::fromUtf8(c.text));
    EXPECT_EQ(status.searchResultActive, c.stillActive) << c.text;
  }
}

TEST_F(MainWindow, StatusBarShowsCountsTenantAndUser) {
  session.opts.UseQDataSet = true;
  card.rows = 80;
  session.searchRows = 5;
  Tfrm_kdr1 window(session, &card);
  // Setting the flag refreshes the bar by itself; no UpdateStatusBar is called before the texts
  // are read.
  window.SetSearchResultActive(true);
  EXPECT_EQ(window.statusPanel[0]->text(), QStringLiteral("5 Adressen von 80 aktiv"));
  EXPECT_EQ(window.statusPanel[1]->text(), QStringLiteral("Musterfirma"));
  EXPECT_EQ(window.statusPanel[2]->text(), QStringLiteral("Anna Berg"));
  session.searchRows = 80;
  // The result now covers all 80 addresses, so the refresh changes the text and also clears the
  // window's own flag.
  window.UpdateStatusBar();
  EXPECT_EQ(window.statusPanel[0]->text(), QStringLiteral("80 Adressen ingesamt"));
  EXPECT_FALSE(window.searchResultActive());
}

TEST(WindowRules, LeftPanelWidthAndPopupShift) {
  // Up to 800 the panel takes half the width, 800 / 2 = 400. One pixel more and it is 801 - 450 =
  // 351. With the second argument true it takes nearly everything, 1280 - 8 = 1272.
  EXPECT_EQ(leftPanelWidth(800, false), 400);
  EXPECT_EQ(leftPanelWidth(801, false), 351);
  EXPECT_EQ(leftPanelWidth(1280, true), 1272);
  // Only a positive scroll value moves the popup, and by one pixel whatever its size: 100 + 40 - 1
  // = 139 for 30. Zero and negative values leave it at 140.
  const struct {
    int scroll;
    int x;
  } cases[] = {{30, 100 + 40 - 1}, {0, 140}, {-4, 140}};
  for (const auto& c : cases) {
    QuickBarGeometry g{QPoint(100, 50), 20, QPoint(40, 3), 30, c.scroll};
    EXPECT_EQ(quickBarPopupPosition(g), QPoint(c.x, 20 + 50 + 3 + 30 + 22)) << c.scroll;
  }
  // -1 means that there is no count, and gives an empty text in place of "Anzahl (-1)".
  EXPECT_EQ(appointmentCountText(-1), QString());
  EXPECT_EQ(appointmentCountText(7), QStringLiteral("Anzahl (7)"));
}

TEST_F(MainWindow, StartDataPauseOnlyWithoutNoSoftStart) {
  std::vector<int> pauses;
  // Replaces the real waiting, so the test records the length of each pause without losing the
  // time.
  core::setPauseSleeperForTesting([&pauses](int milliseconds) { pauses.push_back(milliseconds); });
  { Tfrm_kdr1 quick(session, &card); }
  EXPECT_TRUE(pauses.empty()) << "no pause with /nosoftstart";
  // An empty command line takes back the switch set by the fixture, so the second window starts
  // with the pause.
  core::setCommandLineForTesting({});
  { Tfrm_kdr1 paused(session, &card); }
  // The sleeper refers to the local vector, so it is removed before that goes out of scope.
  core::setPauseSleeperForTesting({});
  EXPECT_EQ(pauses, std::vector<int>{250});
}

TEST_F(MainWindow, AFailingStepIsLoggedAndTheStartGoesOn) {
  // Makes one step of the start fail. The count, the date, the greeting and the browse mode
  // checked below show that the remaining steps still run.
  session.failApplyUser = true;
  session.lastCount = 4;
  Tfrm_kdr1 window(session, &card);
  const QByteArray log = velmora::testing::readFile(velmora::testing::rootDir() + QStringLiteral("/velmora.log"));
  EXPECT_TRUE(log.contains("initialdata #04 error: kein Benutzer")) << log.toStdString();
  EXPECT_EQ(window.trm_label_count->text(), QStringLiteral("Anzahl (4)"));
  EXPECT_FALSE(window.trm_datum->text().isEmpty());
  EXPECT_TRUE(session.calls.contains(QStringLiteral("greeting")));
  EXPECT_TRUE(window.serialJobIdle());
  EXPECT_EQ(window.cardMode(), Tfrm_kdr1::kBrowse);
}

TEST_F(MainWindow, PlacementIsKeptUnderTheUsersWorkstationKey) {
  // The empty name is the case without a user, whose values go to the shared key that ends in
  // "Common".
  for (const QString& user : {QStringLiteral("Anna"), QString()}) {
    session.user = user;
    {
      Tfrm_kdr1 window(session, &card);
      window.setGeometry(10, 20, 1000, 700);
      // The placement is written on closing, so the window must be closed before the registry is
      // read.
      window.close();
    }
    registry::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(workstationKey(user) + QStringLiteral("\\Desktop"))) << user.toStdString();
    // The numbers are kept as text, hence the comparison with a string.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Width")), QStringLiteral("1000"));
    Tfrm_kdr1 again(session, &card);
    EXPECT_EQ(again.width(), 1000);
  }
  EXPECT_EQ(workstationKey(QString()), QStringLiteral("Software\\korrand\\velm1\\Workstation\\Common"));
}

// Each start restores what the last close saved: the same geometry, start
// after start (a frame position saved and restored as the inner position
// moved the window by its frame every time).
TEST_F(MainWindow, PlacementRoundTripsWithoutDrift) {
  // A name of its own keeps this placement apart from what the other tests save.
  session.user = QStringLiteral("Drift");
  const QRect placed(150, 120, 1100, 700);
  for (int start = 0; start < 5; ++start) {
    Tfrm_kdr1 window(session, &card);
    // Only the first start places the window. The later ones must come up at the same rectangle
    // from the saved values alone, and a shift of even one pixel per start would show.
    if (start == 0) {
      // A first start can open maximised on a small screen; the normal state makes sure that
      // setGeometry takes effect.
      window.showNormal();
      window.setGeometry(placed);
    }
    window.show();
    // The size of the frame is settled only once the window system has shown the window, and
    // position and frame depend on each other.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry(), placed) << "start " << start;
    window.close();
  }
}

TEST(WindowRules, PlacementKeepsTheTitleBarOnTheScreen) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize size(1000, 700);
  // A corner off the screen is pulled back until part of the title bar can be grasped. To the
  // left, 1000 - 100 gives x = -900. To the right and below, QRect ends at 1919 and 1079, so the
  // limits are 1919 - 100 = 1819 and 1079 - 50 = 1029.
  const struct {
    const char* name;
    QPoint kept, placed;
  } cases[] = {
      {"on the screen", {40, 30}, {40, 30}},           {"title bar above the screen", {40, -200}, {40, 0}},
      {"below the screen", {40, 2000}, {40, 1029}},    {"left of the screen", {-5000, 30}, {-900, 30}},
      {"right of the screen", {3000, 30}, {1819, 30}},
  };
  // The maximised flag must come through unchanged and must not alter the position.
  for (const auto& c : cases)
    for (const bool maximized : {false, true})
      EXPECT_EQ(placementOnScreen({c.kept, size, maximized}, screen), (WindowPlacement{c.placed, size, maximized}))
          << c.name;
  // First start: 1280 x 800 centred with room for the frame, never below
  // the minimum; maximised where the area has not that room but room for
  // the minimum size.
  const QSize minimum(990, 400);
  // 48 pixels are kept free for the frame in each direction: (1920 - 1280 - 48) / 2 = 296 and
  // (1080 - 800 - 48) / 2 = 116. In the next line the area starts at y = 30, which gives 30 +
  // (1050 - 848) / 2 = 131.
  EXPECT_EQ(firstStartPlacement(screen, minimum), (WindowPlacement{{296, 116}, {1280, 800}, false}));
  EXPECT_EQ(firstStartPlacement(QRect(0, 30, 1920, 1050), minimum), (WindowPlacement{{296, 131}, {1280, 800}, false}));
  // 1280 x 800 plus 48 does not fit here. The 1232 x 752 that remain are still above the minimum,
  // so the window opens maximised.
  EXPECT_EQ(firstStartPlacement(QRect(0, 0, 1280, 800), minimum), (WindowPlacement{{0, 0}, {1232, 752}, true}));
  // 1024 - 48 = 976 is below the minimum width of 990. The width stays at 990, the height becomes
  // 700 - 48 = 652, and the window is not maximised.
  EXPECT_EQ(firstStartPlacement(QRect(0, 0, 1024, 700), minimum), (WindowPlacement{{0, 0}, {990, 652}, false}));
  EXPECT_EQ(firstStartPlacement(QRect(0, 0, 800, 600), minimum), (WindowPlacement{{0, 0}, {990, 552}, false}));
  // The counterpart of leftPanelWidth: it gives the window width at which the panel gets the width
  // asked for. 400 needs 800, while 401 needs 401 + 450 = 851. The last line runs 540 through both
  // functions and gets it back.
  EXPECT_EQ(minimumWindowWidth(400), 800);
  EXPECT_EQ(minimumWindowWidth(401), 851);
  EXPECT_EQ(leftPanelWidth(minimumWindowWidth(540), false), 540);
}

TEST_F(MainWindow, FirstStartOpensWhereTheCardButtonsDoNotOverlap) {
  // A user for whom nothing has been saved, so the window has to use the rule for the first start.
  session.user = QStringLiteral("Erststart");
  session.rights.Admin = true;
  Tfrm_kdr1 window(session, &card);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The expected size is worked out from the screen the test runs on, so no fixed resolution is
  // needed.
  const QRect available = window.screen()->availableGeometry();
  EXPECT_EQ(window.size(), firstStartPlacement(available, window.minimumSize()).size);
  expectCardButtonsApart(window, "first start");
  // The size the window once opened at leaves no room for the buttons: it
  // is not given.
  window.resize(765, 357);
  // Lets the layout settle after the resize, so that the buttons are checked at their final
  // places.
  QApplication::processEvents();
  EXPECT_GE(window.width(), window.minimumWidth());
  expectCardButtonsApart(window, "made small");
}

TEST_F(MainWindow, EndOfStartWithoutOverdueView) {
  int renewed = 0, overdue = 0;
  // The counters run on over both passes. One call of each in total means that neither reminder
  // came up in both settings.
  for (const bool viewOld : {false, true}) {
    session.opts.viewoldengaging = viewOld;
    Tfrm_kdr1 window(session, &card);
    window.renewAppointments = [&] { ++renewed; };
    window.showOverdueItems = [&] { ++overdue; };
    window.ShowStartupReminders();
  }
  EXPECT_EQ(renewed, 1);
  EXPECT_EQ(overdue, 1);
}

// The buttons walk an open search result while the option UseQDataSet is
// on; otherwise (option off, or no result open) they move the card.
TEST_F(MainWindow, NavigationWalksTheOpenSearchResultOnlyWithTheOption) {
  // The result stands at neither end, so no step is held back and each click must leave a trace.
  session.searchAtFirst = false;
  session.searchAtLast = false;
  Tfrm_kdr1 window(session, &card);
  const struct {
    void (Tfrm_kdr1::*click)();
    int direction;
    AddressMove move;
  } cases[] = {{&Tfrm_kdr1::btn_vorClick, 1, AddressMove::Prior},
               {&Tfrm_kdr1::btn_weiterClick, 0, AddressMove::Next},
               {&Tfrm_kdr1::btn_firstClick, 3, AddressMove::First},
               {&Tfrm_kdr1::btn_lastClick, 2, AddressMove::Last}};
  // One window serves all three settings, which shows that option and result are looked at on each
  // click and not just at the start.
  const struct {
    bool option;
    int rows;
    bool walksResult;
  } setups[] = {{true, 5, true}, {true, -1, false}, {false, 5, false}};
  for (const auto& setup : setups) {
    session.opts.UseQDataSet = setup.option;
    session.searchRows = setup.rows;
    for (const auto& c : cases) {
      session.searchDirections.clear();
      card.moves.clear();
      (window.*c.click)();
      // Exactly one of the two lists may hold the step: the session's when the result is walked,
      // the card's otherwise.
      EXPECT_EQ(session.searchDirections, setup.walksResult ? std::vector<int>{c.direction} : std::vector<int>{})
          << setup.option << " " << setup.rows << " " << c.direction;
      EXPECT_EQ(card.moves, setup.walksResult ? std::vector<AddressMove>{} : std::vector<AddressMove>{c.move})
          << setup.option << " " << setup.rows << " " << c.direction;
    }
  }
}

// Which of "<", "|<", ">", ">|" show (and which of their menu entries work).
QString navigationShown(const Tfrm_kdr1& window) {
  QString shown;
  const struct {
    const char* button;
    const char* entry;
    char mark;
  } steps[] = {{"btn_first", "ErsterKunde1", 'F'},
               {"btn_vor", "VorherigerKunde1", 'P'},
               {"btn_weiter", "NchsterKunde1", 'N'},
               {"btn_last", "LetzterKunde1", 'L'}};
  for (const auto& step : steps) {
    // isHidden tells whether the button itself was hidden, also in a window that is not shown.
    const bool button = !window.findChild<QWidget*>(QLatin1String(step.button))->isHidden();
    const bool entry = window.action(QLatin1String(step.entry))->isEnabled();
    // A button and its menu entry must agree, so that a step missing in one place is not offered
    // in the other.
    EXPECT_EQ(button, entry) << step.button;
    if (button) shown += QLatin1Char(step.mark);
  }
  return shown;
}

TEST_F(MainWindow, NavigationButtonsFollowTheFirstAndLastAddress) {
  session.rights.Admin = true;
  // Three rows are the fewest that have a first, a middle and a last address.
  card.rows = 3;
  Tfrm_kdr1 window(session, &card);
  EXPECT_EQ(navigationShown(window), QStringLiteral("NL")) << "at the first address";
  window.btn_weiterClick();
  EXPECT_EQ(navigationShown(window), QStringLiteral("FPNL")) << "in the middle";
  window.btn_lastClick();
  EXPECT_EQ(navigationShown(window), QStringLiteral("FP")) << "at the last address";
  // Two steps back from the last of three addresses reach the first.
  window.btn_vorClick();
  window.btn_vorClick();
  EXPECT_EQ(navigationShown(window), QStringLiteral("NL")) << "back at the first";

  // The walk through an open search result follows that result.
  session.opts.UseQDataSet = true;
  session.searchRows = 5;
  // The card stands at its first address, which by itself would give "NL". The expected "FP" can
  // come only from the search result, which is at its last row.
  session.searchAtFirst = false;
  session.searchAtLast = true;
  window.UpdateNavigation();
  EXPECT_EQ(navigationShown(window), QStringLiteral("FP"));
}

TEST_F(MainWindow, NavigationOfASingleOrNoAddressShowsNothing) {
  session.rights.Admin = true;
  // A single address is the first and the last at once, so no step is left in either direction;
  // with no address there is nowhere to go.
  for (const int rows : {1, 0}) {
    card.rows = rows;
    Tfrm_kdr1 window(session, &card);
    EXPECT_EQ(navigationShown(window), QString()) << rows;
  }
}

TEST_F(MainWindow, EditSwitchesToInputAndSaveBack) {
  session.rights.Admin = true;
  // A value set beforehand, so that the check of typeBeforeEdit shows it was taken over when the
  // input began.
  card.type = 2;
  Tfrm_kdr1 window(session, &card);
  // The same double click has two meanings: in browse mode it starts the input, during input it
  // saves.
  window.move_left_panelDblClick();  // browse: "Adresse ändern"
  EXPECT_EQ(window.cardMode(), Tfrm_kdr1::kEdit);
  EXPECT_EQ(window.typeBeforeEdit(), 2);
  EXPECT_EQ(window.btn_scr->currentIndex(), 1);
  EXPECT_TRUE(card.calls.contains(QStringLiteral("refresh off")));
  EXPECT_TRUE(window.action("Speichern1")->isEnabled());
  EXPECT_FALSE(window.action("NeuerKunde1")->isEnabled());
  EXPECT_EQ(window.findChild<core::TbnqSpeedButton*>("btn_post")->Caption(), QStringLiteral("Änderung speichern"));
  EXPECT_EQ(window.findChild<core::TbnqSpeedButton*>("btn_cancel")->Caption(), QStringLiteral("Änderung verwerfen"));
  // A failing check keeps the input open.
  card.saveKeepsInput = true;
  window.move_left_panelDblClick();  // input: "Speichern"
  EXPECT_EQ(window.cardMode(), Tfrm_kdr1::kEdit);
  card.saveKeepsInput = false;
  window.Speichern1Click();
  EXPECT_EQ(window.cardMode(), Tfrm_kdr1::kBrowse);
  EXPECT_EQ(window.btn_scr->currentIndex(), 0);
  EXPECT_TRUE(window.action("NeuerKunde1")->isEnabled());
}

TEST_F(MainWindow, NoAddressesLeaveCardCommandsDisabled) {
  session.rights.Admin = true;
  card.rows = 0;
  Tfrm_kdr1 window(session, &card);
  for (const char* name : {"ndern1", "Kundelschen1", "Navigation1", "WebSiteffnen1", "btn_vor"})
    EXPECT_FALSE(window.component(QLatin1String(name))->property("enabled").toBool()) << name;
  // Adding an address needs no existing one, so this command stays available on an empty card.
  EXPECT_TRUE(window.action("NeuerKunde1")->isEnabled());
  // The double click bypasses the disabled menu entry, so it must check for an address itself; no
  // call with "edit" may reach the card.
  window.move_left_panelDblClick();
  EXPECT_TRUE(card.calls.filter(QStringLiteral("edit")).isEmpty());
}

TEST_F(MainWindow, WebSiteWithoutABrowserSaysWhatFailed) {
  session.rights.Admin = true;
  card.web = QStringLiteral("www.velmora.de");
  Tfrm_kdr1 window(session, &card);
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("\"www.velmora.de\" konnte nicht geöffnet werden"));
  window.WebSiteffnen1Click();
}

TEST_F(MainWindow, UserChangeFallsBackWhenNoTenantOpened) {
  Tfrm_kdr1 window(session, &card);
  // An active card means that a tenant was opened after the login, so the old connection need not
  // be restored.
  card.active = true;
  window.ChangeUser();
  // The filter leaves out what the session recorded while the window was built. The second pass
  // clears the list first and can therefore compare it whole.
  EXPECT_EQ(session.calls.filter(QRegularExpression("remember|login|reconnect")), QStringList({"remember", "login"}));
  session.calls.clear();
  card.active = false;
  window.ChangeUser();
  EXPECT_EQ(session.calls, QStringList({"remember", "login", "reconnect"}));
}

TEST_F(MainWindow, ListLockEntryFollowsTheAddress) {
  session.rights.Admin = true;
  Tfrm_kdr1 window(session, &card);
  EXPECT_TRUE(window.action("frAdresslistenaktivieren1")->isVisible());
  EXPECT_FALSE(window.action("frAdresslistendeaktivieren1")->isVisible());
  // This entry passes 0 to the card and its counterpart passes 1. Which of the two shows follows
  // the card's value, so the menu changes once the value is 1.
  window.action("frAdresslistenaktivieren1")->trigger();
  EXPECT_EQ(card.calls.last(), QStringLiteral("lock 0"));
  window.frAdresslistendeaktivieren1Click();
  EXPECT_EQ(card.lock, 1);
  EXPECT_TRUE(window.action("frAdresslistendeaktivieren1")->isVisible());
}

TEST_F(MainWindow, StartUpCreatesAndShowsTheWindow) {
  core::StartupModules modules;
  // Only registers how to make the window. The session and the card are created when
  // createMainWindow calls the function, and are handed over with ownership in parts.
  registerMainWindowModule(modules, [] {
    MainWindowParts parts;
    auto s = std::make_unique<FakeSession>();
    // Without this the new-address command checked below could be withheld for lack of its right.
    s->rights.Admin = true;
    parts.session = std::move(s);
    parts.card = std::make_unique<FakeCard>();
    return parts;
  });
  ASSERT_TRUE(modules.createMainWindow);
  auto started = modules.createMainWindow();
  ASSERT_NE(started, nullptr);
  // The qualified name is needed: inside this test plain MainWindow means the fixture class, not
  // the function.
  ASSERT_NE(desk::MainWindow(), nullptr);
  started->show();
  EXPECT_TRUE(desk::MainWindow()->isVisible());
  EXPECT_TRUE(desk::MainWindow()->action("NeuerKunde1")->isEnabled());
  // Destroying the window must also clear the global pointer, or later callers would get a dead
  // window.
  started.reset();
  EXPECT_EQ(desk::MainWindow(), nullptr);
}

}  // namespace
}  // namespace velmora::desk
