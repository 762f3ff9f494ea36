#include "core/log/velmconsole.h"

#include "core/log/tests/log_fixture.h"
#include "platform/ui/testing/scripted_messages.h"

namespace velmora::core {
namespace {

class Console : public LogTest {
 protected:
  void TearDown() override {
    setScriptDebugModeQuery({});
    LogTest::TearDown();
  }
};

TEST_F(Console, EachKindWritesItsLineToItsFile) {
  struct Case {
    int kind;
    const char* file;
    const char* line;
  };
  const Case cases[] = {
      {0, "velmora.log", "<DEADLOCK>Satz gesperrt <TIME> 07:08:09, 05.03.2024</TIME> </DEADLOCK>"},
      {1, "velmora.log", "logged at 05.03.2024, 07:08:09 with message: Satz gesperrt"},
      {2, "velmora.log", "logged at 05.03.2024, 07:08:09 with message: Satz gesperrt"},
      {3, "velmora.log", "logged at 05.03.2024, 07:08:09 with message: Satz gesperrt"},
      {4, "verudevur.log", "Satz gesperrt (05.03.2024, 07:08:09)"},
      {5, "velmora.log", "DEBUG: Satz gesperrt (07:08:09, 05.03.2024)"},
  };
  for (const Case& c : cases) {
    SetUp();
    ConsoleLog(QStringLiteral("Satz gesperrt"), c.kind);
    EXPECT_EQ(linesOf(QString::fromLatin1(c.file)), QStringList{QString::fromUtf8(c.line)}) << "kind " << c.kind;
    const QString other = c.kind == 4 ? QStringLiteral("velmora.log") : QStringLiteral("verudevur.log");
    EXPECT_FALSE(QFile::exists(rootFile(other))) << "kind " << c.kind;
  }
}

TEST_F(Console, KindsAboveFiveOnlyCreateTheNormalLog) {
  for (int kind : {6, 7, 255}) {
    SetUp();
    ConsoleLog(QStringLiteral("nichts"), kind);
    EXPECT_TRUE(QFile::exists(rootFile(QStringLiteral("velmora.log")))) << kind;
    EXPECT_TRUE(velmora::testing::readFile(rootFile(QStringLiteral("velmora.log"))).isEmpty()) << kind;
  }
  ConsoleLog(QStringLiteral("eins"), 1);
  ConsoleLog(QStringLiteral("nichts"), 7);
  EXPECT_EQ(linesOf(QStringLiteral("velmora.log")).size(), 1);
}

TEST_F(Console, KindsTwoAndThreeReplaceTheConsoleMessages) {
  ConsoleLog(QStringLiteral("erster Fehler"), 2);
  EXPECT_EQ(ConsoleMessages(), QStringList{"erster Fehler"});
  ConsoleLog(QStringLiteral("nur protokolliert"), 1);
  ConsoleLog(QStringLiteral("Debug"), 5);
  EXPECT_EQ(ConsoleMessages(), QStringList{"erster Fehler"});
  ConsoleLog(QStringLiteral("Verbindungsfehler: weg"), 3);
  EXPECT_EQ(ConsoleMessages(), QStringList{"Verbindungsfehler: weg"});
  ConsoleLog(QString(), 2);
  EXPECT_EQ(ConsoleMessages(), QStringList{QString()});
}

// The console must show the latest error even when its line could not be
// written, or it would show an older, unrelated message.
TEST_F(Console, TheConsoleMessagesFollowAlsoWhenNothingIsWritten) {
  blockLogFile(QStringLiteral("velmora.log"));
  EXPECT_NO_THROW(ConsoleLog(QStringLiteral("Platte voll"), 2));
  EXPECT_EQ(ConsoleMessages(), QStringList{"Platte voll"});
  EXPECT_NO_THROW(ConsoleLog(QStringLiteral("x"), 7));
  setCommandLineForTesting({QStringLiteral("/nologging")});
  ConsoleLog(QStringLiteral("ohne Protokoll"), 3);
  EXPECT_EQ(ConsoleMessages(), QStringList{"ohne Protokoll"});
}

TEST_F(Console, WrappersWriteTheirLayoutsAsKindOne) {
  struct Case {
    const char* name;
    std::function<void()> log;
    const char* message;  // the text after "with message: "; empty: no line
  };
  const std::runtime_error error("Zugriff verweigert");
  const Case cases[] = {
      {"exception", [&] { ConsoleLogException(error, QStringLiteral("TDATA.Post")); },
       "EXCEPTION:AUTOHANDLE:COMPONENT=TDATA.Post:ERROR=Zugriff verweigert"},
      {"warning", [] { ConsoleLogWarning(QStringLiteral("Kein Drucker")); }, "WARN:USERHANDLING:TEXT=Kein Drucker"},
      {"location", [&] { ConsoleLogLocation(error, QStringLiteral("TDATA"), QStringLiteral("Open")); },
       "TDATA:Open:LOCATION:Zugriff verweigert"},
      {"database 0", [] { ConsoleLogDatabase(0, QStringLiteral("Demo")); },
       "can not open Demo database. cancel process."},
      {"database 1", [] { ConsoleLogDatabase(1, QStringLiteral("Demo")); }, "an error was registred."},
      {"database 2", [] { ConsoleLogDatabase(2, QStringLiteral("Demo")); }, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    c.log();
    const QStringList expected = *c.message
                                     ? QStringList{QStringLiteral("logged at 05.03.2024, 07:08:09 with message: ") +
                                                   QString::fromUtf8(c.message)}
                                     : QStringList{};
    EXPECT_EQ(linesOf(QStringLiteral("velmora.log")), expected) << c.name;
  }
}

TEST_F(Console, ScriptErrorsAreOnlyLoggedUnlessScriptDebuggingIsOn) {
  const std::runtime_error error("Division durch Null");
  const QString logged = QStringLiteral(
      "logged at 05.03.2024, 07:08:09 with message: EXCEPTION:AUTOHANDLE:COMPONENT=OnSave:ERROR=Division durch Null");
  ui::testing::ScriptedMessages boxes;

  ConsoleScriptError(error, QStringLiteral("OnSave"));  // no main window yet
  setScriptDebugModeQuery([] { return false; });
  ConsoleScriptError(error, QStringLiteral("OnSave"));
  EXPECT_TRUE(boxes.shown().empty());

  setScriptDebugModeQuery([] { return true; });
  boxes.expect(ui::mrOk);
  ConsoleScriptError(error, QStringLiteral("OnSave"));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            QStringLiteral("velmScript CUSTOMIZING ERROR in Routine \"OnSave\".\n\n"
                           "Der benutzerdefinierte Skript erzeugte den Fehler : \"Division durch Null\""));
  EXPECT_EQ(linesOf(QStringLiteral("velmora.log")), QStringList({logged, logged, logged}));
}

}  // namespace
}  // namespace velmora::core
