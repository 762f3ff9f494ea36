#include "core/agent/merlin.h"

#include "core/agent/agent_control.h"
#include "core/agent/tests/recording_character.h"
#include "core/log/log_file.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <memory>

namespace velmora::core {
namespace {

QString programLog() {
  return QString::fromLatin1(velmora::testing::readFile(logFilePath(QStringLiteral("C:\\velmora.log"))));
}

// A main window with the controls the assistant points at; btn_edit sits in a
// panel, so its place on the screen is not its position in its parent.
class MainWindowFixture {
 public:
  MainWindowFixture() {
    window.resize(800, 600);
    window.move(40, 30);
    auto* panel = new QWidget(&window);
    panel->setGeometry(10, 50, 400, 100);
    addControl(panel, "btn_edit", QRect(100, 20, 30, 30));
    addControl(&window, "btn_insert", QRect(200, 80, 30, 30));
    addControl(&window, "Button3", QRect(500, 300, 30, 20));
    addControl(&window, "btn_kontakt", QRect(260, 80, 30, 30));
    addControl(&window, "list_engaging", QRect(300, 100, 200, 180));
    window.show();
    setMerlinMainWindow(&window);
  }
  ~MainWindowFixture() { setMerlinMainWindow(nullptr); }

  // Where a control's top-left corner is on the screen.
  QPoint onScreen(const char* name) const {
    const QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(name));
    return window.mapToGlobal(control->mapTo(&window, QPoint(0, 0)));
  }

  QPoint standardPoint() const {
    const QWidget* list = window.findChild<QWidget*>(QStringLiteral("list_engaging"));
    return {QGuiApplication::primaryScreen()->geometry().width() - 140,
            window.y() + window.mapToGlobal(QPoint(300 + 50, 100 + 70)).y() + list->height() / 2};
  }

  QWidget window;

 private:
  static void addControl(QWidget* parent, const char* name, QRect geometry) {
    auto* control = new QWidget(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
  }
};

QString moveCall(QPoint p, int speed) { return QStringLiteral("move %1,%2 %3").arg(p.x()).arg(p.y()).arg(speed); }

class MerlinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    detail::resetMerlinStateForTesting();
    agent = std::make_unique<TAgentControl>();
    ASSERT_TRUE(agent->IsRunning());
    setMerlinAgent(agent.get());
    calls().clear();
  }
  void TearDown() override { setMerlinAgent(nullptr); }

  QStringList& calls() { return loader.record->calls; }
  void setVisible(bool visible) { loader.record->visible = visible; }

  testing::RecordingLoader loader;
  MainWindowFixture main;
  std::unique_ptr<TAgentControl> agent;
};

TEST_F(MerlinTest, PointingHintsPointAtTheirControlSpeakAndGoBack) {
  struct Case {
    const char* name;
    std::function<void()> hint;
    const char* control;
    QPoint offset;
    QStringList between;  // what follows the pointing gesture, before the way back
    bool fastReturn;
  };
  const Case cases[] = {
      {"AdrArt",
       Merlin_show_howTo_AdrArt,
       "Button3",
       {5, 30},
       {"play GestureRight", "speak Klicke hier, um neue Adressarten zu erfassen.", "play LookRightBlink"},
       true},
      {"Edit",
       Merlin_show_HowTo_Edit,
       "btn_edit",
       {19, -45},
       {"play GestureLeft", "speak Klicke auf dieses Symbol, um Deine Adresse zu ändern.", "play LookLeftBlink"},
       true},
      {"NewAdr",
       Merlin_show_HotTo_NewAdr,
       "btn_insert",
       {10, -45},
       {"play GestureLeft", "speak Klicke auf \"Neue Adresse\", um eine neue Adresse einzugeben.",
        "play LookRightBlink"},
       true},
      {"Contact",
       Merlin_move_to_contact,
       "btn_kontakt",
       {6, -8},
       {"play GestureRight", "speak Der so eben versandte Brief wurde als Kontakt hinterlegt."},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls().clear();
    c.hint();
    const QString show = c.fastReturn ? QStringLiteral("show fast") : QStringLiteral("show");
    const QString hide = c.fastReturn ? QStringLiteral("hide fast") : QStringLiteral("hide");
    const QStringList expected = QStringList{moveCall(main.onScreen(c.control) + c.offset, 1000), "show fast"} +
                                 c.between + QStringList{hide, moveCall(main.standardPoint(), 0), show};
    EXPECT_EQ(calls(), expected);
  }
}

TEST_F(MerlinTest, HintIsNotRepeatedWhileItIsTheLastOneShown) {
  Merlin_show_HowTo_Edit();
  EXPECT_FALSE(calls().isEmpty());
  calls().clear();
  Merlin_show_HowTo_Edit();
  EXPECT_TRUE(calls().isEmpty());
  Merlin_show_HotTo_NewAdr();
  calls().clear();
  Merlin_show_HowTo_Edit();
  EXPECT_TRUE(calls().contains("play GestureLeft"));
}

TEST_F(MerlinTest, AlternateSpeaksWhileVisibleAndShowsABoxOtherwise) {
  const QStringList gestures{"Sad", "Wave"};
  setVisible(false);
  {
    ui::testing::ScriptedMessages boxes;
    boxes.expect(ui::mrOk, QStringLiteral("Keine Treffer."));
    Merlin_Alternate(gestures, QStringLiteral("Keine Treffer."));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons(ui::Button::Ok));
  }
  EXPECT_TRUE(calls().isEmpty());

  setVisible(true);
  ui::testing::ScriptedMessages noBoxes;
  Merlin_Alternate(gestures, QStringLiteral("Keine Treffer."));
  ASSERT_EQ(calls().size(), 2);
  EXPECT_TRUE(calls()[0] == "play Sad" || calls()[0] == "play Wave") << calls()[0].toStdString();
  EXPECT_EQ(calls()[1], "speak Keine Treffer.");
}

TEST_F(MerlinTest, HiddenCharacterStaysHiddenWhenItGoesToTheStandardPosition) {
  Merlin_Hide(true);
  calls().clear();
  Merlin_StdPosition(true);
  EXPECT_EQ(calls(), (QStringList{"hide fast", moveCall(main.standardPoint(), 0)}));
  Merlin_Show(false);
  calls().clear();
  Merlin_StdPosition(false);
  EXPECT_EQ(calls(), (QStringList{"hide", moveCall(main.standardPoint(), 0), "show"}));
}

TEST_F(MerlinTest, NoticeIdlesAndGoesToTheStandardPositionOnlyTheFirstTime) {
  const QStringList idles{"Idle1_1", "Idle1_2", "Idle1_3", "Idle1_4", "Idle2_1", "Idle2_2", "Blink", "LookUpBlink"};
  Merlin_DoNotice();
  ASSERT_EQ(calls().size(), 4);
  EXPECT_TRUE(calls()[0].startsWith("play ") && idles.contains(calls()[0].mid(5))) << calls()[0].toStdString();
  EXPECT_EQ(calls()[2], moveCall(main.standardPoint(), 0));
  calls().clear();
  Merlin_DoNotice();
  ASSERT_EQ(calls().size(), 1);
  EXPECT_TRUE(calls()[0].startsWith("play "));
}

TEST_F(MerlinTest, WelcomeShowsItselfAtTheStandardPointAndGreets) {
  Merlin_say_welcome(QStringLiteral("Willkommen Anna"));
  EXPECT_EQ(calls(), (QStringList{moveCall(main.standardPoint(), 1000), "show fast", "play Show",
                                  "speak Willkommen Anna", "play Greet"}));
}

TEST_F(MerlinTest, FailuresOfTheCharacterAreLoggedWithTheRoutinesName) {
  struct Case {
    std::function<void()> routine;
    const char* place;
  };
  const Case cases[] = {
      {[] { Merlin_Alternate({"Wave"}, "x"); }, "Merlin_DoRandom"},
      {Merlin_Stop, "Merlin_Stop"},
      {[] { Merlin_ShowAt("Wave", "x", 1, 2); }, "Merlin_StdPosition"},
      {[] { Merlin_MoveTo(1, 2); }, "Merlin_StdPosition"},
      {[] { Merlin_Speak("x"); }, "Merlin_StdPosition"},
      {Merlin_show_howTo_AdrArt, "Merlin_show_howTo_AdrArt"},
      {Merlin_show_HowTo_Edit, "Merlin_show_HowTo_Edit"},
      {Merlin_show_HotTo_NewAdr, "Merlin_show_HotTo_NewAdr"},
      {Merlin_move_to_contact, "Merlin_move_to_contact"},
      {[] { Merlin_say_welcome("x"); }, "Merlin_say_welcome"},
      {Merlin_Process, "Merlin_Process"},
      {[] { Merlin_Do("Wave"); }, "Merlin_Do"},
      {Merlin_Surprised, "Merlin_Surprised"},
      {[] { Merlin_DoRandom_AndSay({"Wave"}, "x"); }, "Merlin_DoRandom_AndSay"},
      {[] { Merlin_Hide(true); }, "Merlin_Hide"},
      {[] { Merlin_Show(true); }, "Merlin_Show"},
      // The idle animation's failure is its random pick's.
      {Merlin_DoNotice, "Merlin_DoRandom"},
  };
  // Visible, so that Merlin_Alternate goes to the failing character.
  setVisible(true);
  loader.record->failEverything = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const qsizetype before = programLog().size();
    c.routine();
    EXPECT_TRUE(programLog().mid(before).contains(QStringLiteral("EXCEPTION:AUTOHANDLE:COMPONENT=") +
                                                  QString::fromLatin1(c.place) +
                                                  QStringLiteral(":ERROR=character failed")));
  }
}

TEST_F(MerlinTest, StandardPointWithoutAMainWindowIsLoggedAndKeepsItsX) {
  setMerlinMainWindow(nullptr);
  const QPoint point = Get_StdPos_Point();
  EXPECT_EQ(point, QPoint(QGuiApplication::primaryScreen()->geometry().width() - 140, 0));
  EXPECT_TRUE(programLog().contains(QStringLiteral("COMPONENT=Get_StdPos_Point:ERROR=")));
}

TEST(MerlinWithoutAssistant, NoticesBecomeBoxesAndEverythingElseDoesNothing) {
  detail::resetMerlinStateForTesting();
  setMerlinAgent(nullptr);
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("Der Branchenschlüssel wurde erfolgreich installiert."));
  Merlin_Alternate({"MoveRight"}, QStringLiteral("Der Branchenschlüssel wurde erfolgreich installiert."));
  EXPECT_EQ(boxes.shown().size(), 1u);

  // Without an assistant nothing fails either: no line reaches the log.
  const QString logBefore = programLog();
  Merlin_show_HowTo_Edit();
  Merlin_Speak(QStringLiteral("Hallo"));
  Merlin_Do(QStringLiteral("Wave"));
  Merlin_DoNotice();
  Merlin_StdPosition(false);
  Merlin_Hide(true);
  EXPECT_FALSE(Merlin_IsVisible());
  EXPECT_EQ(programLog(), logBefore);
}

}  // namespace
}  // namespace velmora::core
