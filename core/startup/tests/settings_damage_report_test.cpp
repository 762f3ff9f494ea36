// A damaged settings file reaches the program log and, once, the user.
#include "core/startup/settings_damage_report.h"

#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "core/startup/tests/startup_fixture.h"
#include "platform/registry/hive.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QCoreApplication>
#include <QThread>

namespace velmora::core {
namespace {

using namespace testing;
using ui::testing::ScriptedMessages;

const QString kWarning = QStringLiteral("WARN:USERHANDLING:TEXT=Die Registrierungsdatei");

void damageSettingsFile() { writeFile(registry::hiveFilePath(registry::HKEY_CURRENT_USER), "kein Inhalt"); }

QString readClient() {
  registry::Registry reg;
  return reg.OpenKeyReadOnly(QStringLiteral("Software\\korrand\\velm1\\SubSystem"))
             ? reg.ReadString(QStringLiteral("Client"))
             : QString();
}

using SettingsDamageReportTest = StartupTest;

TEST_F(SettingsDamageReportTest, TheStartLogsADamagedSettingsFileAndTellsTheUserOnce) {
  damageSettingsFile();
  ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("ist beschädigt"));
  runStartupBlock(StartupModules{});
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, ui::MessageKind::Warning);
  EXPECT_EQ(consoleMessages().filter(kWarning).size(), 1) << consoleMessages().join('\n').toStdString();
}

TEST_F(SettingsDamageReportTest, AReportOfAWorkerThreadIsShownOnTheMainThread) {
  SettingsDamageReport report;
  damageSettingsFile();
  ScriptedMessages boxes;
  QThread* reader = QThread::create([] { readClient(); });
  reader->start();
  reader->wait();
  delete reader;
  EXPECT_EQ(consoleMessages().filter(kWarning).size(), 1);
  EXPECT_TRUE(boxes.shown().empty()) << "not on the worker thread";

  boxes.expect(ui::mrOk, QStringLiteral("ist beschädigt"));
  QCoreApplication::processEvents();
  EXPECT_EQ(boxes.shown().size(), 1u);
}

}  // namespace
}  // namespace velmora::core
