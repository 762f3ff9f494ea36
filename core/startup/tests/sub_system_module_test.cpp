// The checks of the sub-system data module: second instance, pending update,
// database server, and what it builds when the start may go on.
#include "core/startup/sub_system_module.h"

#include "core/agent/agent_control.h"
#include "core/agent/merlin.h"
#include "core/forms/service_notice.h"
#include "core/forms/tests/modal_helper.h"
#include "core/startup/startup_modules.h"
#include "core/startup/tests/startup_fixture.h"
#include "core/startup/update_note.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTcpServer>
#include <QThread>

#include <stdexcept>

namespace velmora::core {
namespace {

using namespace testing;
using ui::testing::ScriptedMessages;

const QString kUpdateKey = QStringLiteral("Software\\korrand\\velm4\\\\system\\update");
const QString kInterBaseKey = QStringLiteral("Software\\korrand\\InterBase");
const QString kUpdateFailed = QStringLiteral(
    "Der Versuch ein Update einzurichten ist fehlgeschlagen. Bitte informieren Sie Ihren Systemadministrator.");

class SubSystemModuleTest : public StartupTest {
 protected:
  std::unique_ptr<TSubSYSTEM> create() { return std::make_unique<TSubSYSTEM>(modules); }

  static bool waitForFile(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < 5000) QThread::msleep(20);
    return QFile::exists(path);
  }

  void pendingUpdate(const QString& installExecute) {
    setString(registry::HKEY_CURRENT_USER, kUpdateKey, "LoadStatus", "INSTALL");
    setString(registry::HKEY_CURRENT_USER, kUpdateKey, "InstallExecute", installExecute);
  }

  QString marker(const char* name) const { return QDir(velmora::testing::tempDir()).filePath(name); }

  StartupModules modules;
};

TEST_F(SubSystemModuleTest, BuildsTheSubSystemWithItsTenantListAndTheAssistant) {
  ScriptedMessages boxes;
  auto module = create();
  EXPECT_EQ(SubSYSTEM(), module.get());
  ASSERT_NE(module->SubSystem(), nullptr);
  ASSERT_NE(module->MultiDatabase(), nullptr);
  EXPECT_EQ(module->SubSystem()->MultiDatabaseObject, module->MultiDatabase());
  EXPECT_EQ(module->MultiDatabase()->velmSubSystem, module->SubSystem());
  EXPECT_EQ(module->SubSystem()->FilesPath, velmora::testing::homeDir() + "/") << "Init ran";
  EXPECT_EQ(applicationTag().value(), 0);

  ASSERT_NE(module->AgentControl(), nullptr) << "MerlinLoad is on by default";
  EXPECT_EQ(merlinAgent(), module->AgentControl());
  module->SubSystem()->InternalOptions().MerlinLoad = false;
  module->LoadAgent();
  EXPECT_EQ(module->AgentControl(), nullptr);
  EXPECT_EQ(merlinAgent(), nullptr);

  module->DataModuleDestroy();
  EXPECT_EQ(module->MultiDatabase(), nullptr);
  EXPECT_EQ(module->SubSystem()->MultiDatabaseObject, nullptr);
  module.reset();
  EXPECT_EQ(SubSYSTEM(), nullptr);
}

TEST_F(SubSystemModuleTest, ASecondInstanceEndsBeforeAnythingElse) {
  ScriptedMessages boxes;
  boxes.expect(ui::mrOk,
               "Die Software wird bereits auf diesem Computer ausgeführt. Die Software kann auf einem PC nicht "
               "mehrmals ausgeführt werden.");
  runningProcesses = 2;
  writeMarkerScript(updateFolder() + "/install.sh", marker("installed"));
  pendingUpdate("install.sh");
  auto module = create();
  EXPECT_TRUE(applicationTag().abandoned());
  EXPECT_TRUE(ui::terminationRequested());
  EXPECT_EQ(module->SubSystem(), nullptr);
  QThread::msleep(300);
  EXPECT_FALSE(QFile::exists(marker("installed"))) << "the second instance starts no installer";
}

TEST_F(SubSystemModuleTest, TheSwitchSkipsTheSecondInstanceCheck) {
  ScriptedMessages boxes;
  runningProcesses = 2;
  setCommandLineForTesting({"/NISNCECHKALG"});
  auto module = create();
  EXPECT_TRUE(countedNames.isEmpty());
  EXPECT_NE(module->SubSystem(), nullptr);
}

TEST_F(SubSystemModuleTest, APendingUpdateStartsItsInstallerOnceInsteadOfTheProgram) {
  ScriptedMessages boxes;
  writeMarkerScript(updateFolder() + "/install.sh", marker("installed"));
  pendingUpdate("install.sh");
  auto module = create();
  EXPECT_TRUE(waitForFile(marker("installed")));
  EXPECT_TRUE(applicationTag().abandoned());
  EXPECT_TRUE(ui::terminationRequested());
  EXPECT_EQ(module->SubSystem(), nullptr);
  const UpdateNote note = readUpdateNote("test");
  EXPECT_EQ(note.loadStatus, "") << "cleared once the installer runs";
  EXPECT_EQ(note.installExecute, "");

  // The next start is a normal one, even when the installer failed.
  module.reset();
  QFile::remove(marker("installed"));
  applicationTag().resetForTesting();
  ui::resetTerminationForTesting();
  module = create();
  EXPECT_FALSE(applicationTag().abandoned());
  EXPECT_NE(module->SubSystem(), nullptr);
  QThread::msleep(200);
  EXPECT_FALSE(QFile::exists(marker("installed")));
}

TEST_F(SubSystemModuleTest, PendingUpdatesThatStartNothing) {
  const QString outside = marker("outside.sh");
  struct Case {
    const char* name;
    QString loadStatus;
    QString installExecute;
    bool errorBox;
    const char* logged;  // part of a console line
    bool noteKept;
  };
  const Case cases[] = {
      {"no installer named", "INSTALL", "", false, nullptr, true},
      {"no installation pending", "", "install.sh", false, nullptr, true},
      {"a status of the wrong kind", "dword", "install.sh", false, "COMPONENT=TSubSYSTEM.DataModuleCreate", true},
      {"above the update folder", "INSTALL", "../outside.sh", true, "kein Dateiname im Update-Ordner", false},
      {"an absolute path", "INSTALL", outside, true, "kein Dateiname im Update-Ordner", false},
      {"a Windows subfolder", "INSTALL", "setup\\install.sh", true, "kein Dateiname im Update-Ordner", false},
      {"a file of the program folder", "INSTALL", "../../home/install.sh", true, "kein Dateiname", false},
      {"an installer that is missing", "INSTALL", "missing.sh", true, "konnte nicht gestartet werden", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    writeMarkerScript(outside, marker("outside-ran"));
    writeMarkerScript(homePath("install.sh"), marker("outside-ran"));
    QDir().mkpath(updateFolder() + "/setup");
    writeMarkerScript(updateFolder() + "/setup/install.sh", marker("outside-ran"));
    if (c.loadStatus == "dword")
      setInteger(registry::HKEY_CURRENT_USER, kUpdateKey, "LoadStatus", 1);
    else
      setString(registry::HKEY_CURRENT_USER, kUpdateKey, "LoadStatus", c.loadStatus);
    setString(registry::HKEY_CURRENT_USER, kUpdateKey, "InstallExecute", c.installExecute);
    ScriptedMessages boxes;
    if (c.errorBox) boxes.expect(ui::mrOk, kUpdateFailed);
    auto module = create();
    EXPECT_FALSE(applicationTag().abandoned()) << "the start goes on";
    EXPECT_NE(module->SubSystem(), nullptr);
    if (c.logged) {
      EXPECT_EQ(consoleMessages().filter(c.logged).size(), 1) << consoleMessages().join('\n').toStdString();
    }
    EXPECT_EQ(readUpdateNote("test").installExecute, c.noteKept ? c.installExecute : QString());
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker("outside-ran")));
  }
}

TEST_F(SubSystemModuleTest, TheInstallModeSwitchLeavesAPendingUpdateAlone) {
  ScriptedMessages boxes;
  writeMarkerScript(updateFolder() + "/install.sh", marker("installed"));
  pendingUpdate("install.sh");
  setCommandLineForTesting({"/noinstallmode"});
  auto module = create();
  EXPECT_NE(module->SubSystem(), nullptr);
  QThread::msleep(300);
  EXPECT_FALSE(QFile::exists(marker("installed")));
}

TEST_F(SubSystemModuleTest, WithoutADatabaseServerTheNoticeEndsTheStart) {
  struct Case {
    const char* name;
    std::function<void()> registry;
  };
  const Case cases[] = {
      {"no installation", [] {}},
      {"a server installation already recorded",
       [] {
         setString(registry::HKEY_CURRENT_USER, kInterBaseKey, "LoadStatus", "INSTALL");
         setString(registry::HKEY_LOCAL_MACHINE, "Software\\Borland\\InterBase\\CurrentVersion", "Version", "6.5");
       }},
      {"a status of the wrong kind", [] { setInteger(registry::HKEY_CURRENT_USER, kInterBaseKey, "LoadStatus", 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.registry();
    setDatabaseServerProbe(probeWithEngine(false));
    ScriptedMessages boxes;
    int notices = 0;
    whenModal<Tqa_update_dlg>([&](Tqa_update_dlg& notice) {
      ++notices;
      EXPECT_EQ(notice.scr->currentWidget()->objectName(), "IbNotRun");
      notice.Button2->click();
    });
    auto module = create();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(applicationTag().abandoned());
    EXPECT_EQ(module->SubSystem(), nullptr);
  }
}

TEST_F(SubSystemModuleTest, TheServerCheckSwitchCountsTheServerAsRunning) {
  ScriptedMessages boxes;
  setDatabaseServerProbe(probeWithEngine(false));
  setCommandLineForTesting({"/noservercheck"});
  auto module = create();
  EXPECT_FALSE(applicationTag().abandoned());
  EXPECT_NE(module->SubSystem(), nullptr);
}

TEST_F(SubSystemModuleTest, AServerBeingInstalledRunsTheSetupAssistantFirst) {
  setString(registry::HKEY_CURRENT_USER, kInterBaseKey, "LoadStatus", "INSTALL");
  writeMarkerScript(homePath("Options/assistent"), marker("assistant-ran"));
  setDatabaseServerProbe(probeWithEngine(false));
  ScriptedMessages boxes;
  boxes.expect(ui::mrOk, "wird im Installations-Modus ausgeführt");
  auto module = create();
  EXPECT_TRUE(QFile::exists(marker("assistant-ran"))) << "the assistant was waited for";
  EXPECT_TRUE(applicationTag().abandoned()) << "the server still does not run";
  EXPECT_TRUE(ui::terminationRequested());
  EXPECT_EQ(module->SubSystem(), nullptr);
}

TEST_F(SubSystemModuleTest, AFailingStepIsOneStartErrorLineAndTheStartGoesOn) {
  ScriptedMessages boxes;
  modules.detectOfficeVersions = [] { throw std::runtime_error("Office kaputt"); };
  auto module = create();
  EXPECT_TRUE(logLines("C:\\verudevur.log").contains("STARTFEHLER: Office kaputt"));
  EXPECT_FALSE(applicationTag().abandoned());
  EXPECT_EQ(module->AgentControl(), nullptr) << "the steps after the failing one are skipped";
}

TEST_F(SubSystemModuleTest, UnhandledExceptionsBecomeDebugLines) {
  LogApplicationException(std::runtime_error("Zugriffsverletzung"));
  EXPECT_TRUE(logLines("C:\\velmora.log").contains("DEBUG: Zugriffsverletzung"));
}

}  // namespace
}  // namespace velmora::core
