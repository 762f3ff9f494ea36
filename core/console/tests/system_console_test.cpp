#include "core/console/system_console.h"

#include "core/console/tests/console_test_support.h"
#include "core/log/command_line.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_types.h"
#include "platform/ui/termination.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace velmora::core {
namespace {

class SystemConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    setCommandLineForTesting({});
    ui::resetTerminationForTesting();
    ShowConsoleExitButton();
    setProcessExitHook([this](int code) { exitCode = code; });
  }
  void TearDown() override {
    setProcessExitHook({});
    ShowConsoleExitButton();
    ui::resetTerminationForTesting();
  }

  std::optional<int> exitCode;
};

TEST_F(SystemConsole, TheUsersChoiceDecidesTheResult) {
  struct Case {
    const char* name;
    std::function<void(Tqd_protocol&)> choose;
    bool result;
    std::optional<int> exitCode;
  };
  const Case cases[] = {
      {"Ignorieren", [](Tqd_protocol& c) { c.Button2->click(); }, false, std::nullopt},
      {"Sofort beenden", [](Tqd_protocol& c) { c.btnexit->click(); }, false, 0},
      {"OK result", [](Tqd_protocol& c) { c.done(ui::mrOk); }, true, std::nullopt},
      {"other result", [](Tqd_protocol& c) { c.done(ui::mrAbort); }, false, std::nullopt},
  };
  for (const Case& c : cases) {
    exitCode.reset();
    QString memo;
    bool protocolPageShown = false;
    whenConsoleShows([&](Tqd_protocol& console) {
      memo = console.Memo1->toPlainText();
      protocolPageShown = console.PageControl1->currentWidget() == console.TabSheet1;
      c.choose(console);
    });
    EXPECT_EQ(ShowSystemConsole({QStringLiteral("Fehler eins"), QStringLiteral("Fehler zwei")}), c.result) << c.name;
    EXPECT_EQ(exitCode, c.exitCode) << c.name;
    EXPECT_EQ(memo, QStringLiteral("Fehler eins\nFehler zwei")) << c.name;
    EXPECT_TRUE(protocolPageShown) << c.name;
    EXPECT_TRUE(openConsoles().isEmpty()) << c.name << ": the window was not released";
  }
}

TEST_F(SystemConsole, TheExitButtonFollowsItsFlag) {
  for (bool shown : {false, true}) {
    shown ? ShowConsoleExitButton() : HideConsoleExitButton();
    bool exitVisible = !shown;
    whenConsoleShows([&](Tqd_protocol& console) {
      exitVisible = !console.btnexit->isHidden();
      console.Button2->click();
    });
    ShowSystemConsole({QStringLiteral("x")});
    EXPECT_EQ(exitVisible, shown);
  }
}

TEST_F(SystemConsole, ShowsNothingOnceTheProgramIsEnding) {
  ui::requestTermination();
  bool shown = false;
  whenConsoleShows([&](Tqd_protocol& console) {
    shown = true;
    console.Button2->click();
  });
  EXPECT_FALSE(ShowSystemConsole({QStringLiteral("x")}));
  QCoreApplication::processEvents();  // the check runs now, not in a later test
  EXPECT_FALSE(shown);
}

TEST_F(SystemConsole, ConsoleErrorLogsTheTextAndShowsItAlone) {
  ConsoleLog(QStringLiteral("alter Fehler"), 2);
  QString memo;
  whenConsoleShows([&](Tqd_protocol& console) {
    memo = console.Memo1->toPlainText();
    console.Button2->click();
  });
  ConsoleError(QStringLiteral("Serverintegrität wurde verletzt."));
  EXPECT_EQ(memo, QStringLiteral("Serverintegrität wurde verletzt."));
  const QByteArray log = velmora::testing::readFile(QDir(velmora::testing::rootDir()).filePath("velmora.log"));
  EXPECT_TRUE(log.endsWith(" with message: Serverintegrit\xE4t wurde verletzt.\n")) << log.toStdString();
}

}  // namespace
}  // namespace velmora::core
