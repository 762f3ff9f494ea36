#include "core/agent/agent_control.h"

#include "core/agent/tests/recording_character.h"
#include "core/branding/brand_string.h"
#include "core/forms/help_topics.h"
#include "satellites/branding/kvrvmcustom.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace velmora::core {
namespace {

TEST(AgentControl, ActMovesPlaysAndHidesInTheOrderOfItsMode) {
  struct Case {
    int mode;
    int x, y;
    bool hide;
    QStringList expected;
  };
  const Case cases[] = {
      {0, 10, 20, true, {"move 10,20 300", "play Wave", "hide fast"}},
      {1, 10, 20, true, {"play Wave", "move 10,20 300", "hide fast"}},
      {2, 10, 20, true, {"hide fast", "move 10,20 300", "play Wave"}},
      {2, 10, 20, false, {"move 10,20 300", "play Wave"}},
      // The routines' way of just playing: no place, no hiding.
      {1, -1, 20, false, {"play Wave"}},
      {0, 10, -1, false, {"play Wave"}},
  };
  testing::RecordingLoader loader;
  TAgentControl agent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    loader.record->calls.clear();
    agent.Act(QStringLiteral("Wave"), c.x, c.mode, c.hide, 300, c.y);
    EXPECT_EQ(loader.record->calls, c.expected);
  }
}

TEST(AgentControl, AnimateMovesOnlyToAPlacedPointAndThinksOrSpeaks) {
  testing::RecordingLoader loader;
  TAgentControl agent;
  agent.Animate(QPoint(5, 6), false, QStringLiteral("Hallo"), QStringLiteral("Greet"));
  EXPECT_EQ(loader.record->calls, (QStringList{"move 5,6 1000", "show fast", "play Greet", "speak Hallo"}));
  loader.record->calls.clear();
  agent.Animate(QPoint(-1, 6), true, QStringLiteral("Hm"), QStringLiteral("Think"));
  EXPECT_EQ(loader.record->calls, (QStringList{"show fast", "play Think", "think Hm"}));
}

TEST(AgentControl, LoadsTheCharacterTheBrandingNames) {
  setBrandTextLookup([](std::uint32_t kind) -> const char* { return kind == 1 ? "zauberer" : ""; });
  {
    testing::RecordingLoader loader;
    TAgentControl agent;
    EXPECT_EQ(loader.requestedName, "zauberer");
    EXPECT_EQ(agent.AgentName(), "zauberer");
    EXPECT_TRUE(agent.IsRunning());
    EXPECT_EQ(agent.Standard_X(), 100);
    EXPECT_EQ(agent.Standard_Y(), 100);
    EXPECT_EQ(agent.HelpID(), 0);
  }
  // The built-in figures know no character of that name: the assistant stays
  // off and every operation does nothing.
  TAgentControl unknown;
  EXPECT_FALSE(unknown.IsRunning());
  EXPECT_EQ(unknown.AgentInterface(), nullptr);
  unknown.Show();
  unknown.Animate(QPoint(1, 1), false, QStringLiteral("x"), QStringLiteral("Wave"));
  unknown.Act(QStringLiteral("Wave"), 1, 0, true, 0, 1);

  // The shipped branding (the program's) names the built-in wizard.
  setBrandTextLookup(&vMGetStr);
  TAgentControl standard;
  EXPECT_EQ(standard.AgentName(), "merlin");
  EXPECT_TRUE(standard.IsRunning());
  setBrandTextLookup(nullptr);
}

TEST(AgentControl, AClickOnTheCharacterOpensItsHelpTopic) {
  QFile ini(velmora::testing::homeDir() + QStringLiteral("/helpsys.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[HELPCONTEXT]\r\n5051=assistent.html\r\n");
  ini.close();
  QString shown;
  setHtmlHelpViewer([&](const QString& topic) { shown = topic; });

  testing::RecordingLoader loader;
  TAgentControl agent;
  ASSERT_TRUE(loader.record->clickHandler);
  loader.record->clickHandler();
  EXPECT_EQ(shown, "assistent.html");
  setHtmlHelpViewer(nullptr);
}

TEST(AgentControl, GoingAwayHidesTheCharacter) {
  testing::RecordingLoader loader;
  { TAgentControl agent; }
  EXPECT_EQ(loader.record->calls, QStringList{"hide fast"});
}

}  // namespace
}  // namespace velmora::core
