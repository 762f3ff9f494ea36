#include "core/log/logger.h"

#include "core/log/tests/log_fixture.h"
#include "core/log/velmconsole.h"
#include "platform/ui/testing/scripted_messages.h"

namespace velmora::core {
namespace {

using Logger = LogTest;

TEST_F(Logger, WritesTextDateAndTimeToTheProductsLog) {
  WriteLog(QStringLiteral("Start Velmora"));
  LogException(std::runtime_error("Datei fehlt"), QStringLiteral("TSubSYSTEM.DataModuleCreate"));
  EXPECT_EQ(linesOf(QStringLiteral("velmora.log")),
            QStringList({"Start Velmora (05.03.2024, 07:08:09)",
                         "EXCEPTION:AUTOHANDLE:COMPONENT=TSubSYSTEM.DataModuleCreate:ERROR=Datei fehlt "
                         "(05.03.2024, 07:08:09)"}));
}

TEST_F(Logger, TheFileIsNamedAfterTheBrand) {
  setLoggerBrandName(QStringLiteral("Korrand"));
  EXPECT_EQ(loggerFileName(), QStringLiteral("C:\\Korrand.log"));
  WriteLog(QStringLiteral("x"));
  EXPECT_EQ(linesOf(QStringLiteral("korrand.log")).size(), 1);
  EXPECT_FALSE(QFile::exists(rootFile(QStringLiteral("velmora.log"))));
}

TEST_F(Logger, NoLoggingInAnyCaseSwitchesBothWritersOff) {
  for (const char* spelling : {"/nologging", "/NoLogging", "/NOLOGGING"}) {
    setCommandLineForTesting({QStringLiteral("/extdebug"), QString::fromLatin1(spelling)});
    WriteLog(QStringLiteral("start"));
    for (int kind : {1, 4, 7}) ConsoleLog(QStringLiteral("line"), kind);
    EXPECT_FALSE(QFile::exists(rootFile(QStringLiteral("velmora.log")))) << spelling;
    EXPECT_FALSE(QFile::exists(rootFile(QStringLiteral("verudevur.log")))) << spelling;
  }
}

TEST_F(Logger, AFailureAbortsTheCallerSilently) {
  blockLogFile(QStringLiteral("velmora.log"));
  ui::testing::ScriptedMessages noBoxes;
  try {
    WriteLog(QStringLiteral("start"));
    FAIL() << "no abort";
  } catch (const SilentAbort& e) {
    EXPECT_STREQ(e.what(), "Logging message failed!");
  }
}

TEST_F(Logger, AFailureWithExtDebugShowsTheReasonFirst) {
  blockLogFile(QStringLiteral("velmora.log"));
  setCommandLineForTesting({QStringLiteral("/ExtDebug")});
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("Error while logging: "));
  EXPECT_THROW(LogException(std::runtime_error("x"), QStringLiteral("T.M")), SilentAbort);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("Error while logging: ")));
  EXPECT_TRUE(boxes.shown()[0].text.contains(rootFile(QStringLiteral("velmora.log"))))
      << boxes.shown()[0].text.toStdString();
}

}  // namespace
}  // namespace velmora::core
