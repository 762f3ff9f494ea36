// The main window's scripting: what runs when it is created and what the
// commands of the menu "Customize" fire, seen through a recording script
// manager.
#include "desk/mainwindow/main_window_scripts.h"

#include "core/log/command_line.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "core/startup/vmcompiler.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>

namespace velmora::desk {
namespace {

class RecordingScripts : public core::TvelmScripts {
 public:
  static inline QStringList calls;
  static inline bool exec = true;
  bool ExecuteEvent(const QString& ScriptName, const QString& EventName) override {
    calls.append(ScriptName + QLatin1Char('.') + EventName +
                 (ScriptComp ? QStringLiteral("@") + ScriptComp->objectName() : QString()));
    return true;
  }
  bool ExecuteSystemScript(const QString& FileName, int LibrarySet) override {
    calls.append(FileName + QLatin1Char('/') + QString::number(LibrarySet));
    return true;
  }
  void PrepareScripter() override {
    ScriptComp = nullptr;
    calls.append(QStringLiteral("PrepareScripter"));
  }
  bool GetvmExec() const override { return exec; }
};

class MainWindowScripting : public ::testing::Test {
 protected:
  void SetUp() override {
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    const QString system = velmora::testing::homeDir() + QStringLiteral("/System");
    QDir().mkpath(system);
    QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/configure.zxml"),
                system + QStringLiteral("/configure.zxml"));
    core::registerServiceFactory(QStringLiteral("SCRIPTER"), [] { return std::make_unique<RecordingScripts>(); });
    core::CreateStandardServices();
    RecordingScripts::calls.clear();
    RecordingScripts::exec = true;
  }
  void TearDown() override {
    core::FreeStandardServices();
    core::registerServiceFactory(QStringLiteral("SCRIPTER"), {});
  }

  ui::testing::ScriptedMessages noBoxes;
  core::Tvmcompiler engine;
  testing::FakeSession session;
  testing::FakeCard card;
};

TEST_F(MainWindowScripting, CreatingTheWindowRunsTheCustomizeScriptThenTheDesktopEventsInItsScripter) {
  Tfrm_kdr1 window(session, &card);
  EXPECT_EQ(RecordingScripts::calls,
            (QStringList{QStringLiteral("customize.vmf/2"), QStringLiteral("Desktop.OnInit@velmScript"),
                         QStringLiteral("Desktop.OnEventInit@velmScript")}));
  EXPECT_EQ(core::GetScriptsService()->ScriptObjectName, QStringLiteral("DESKTOP"));
  // The named objects of the form scripter are the window's commands.
  script::Scripter& form = window.scripts().formScripter();
  EXPECT_TRUE(form.nameSignature().contains(QStringLiteral("mainbutton_5:")));
  EXPECT_TRUE(form.nameSignature().contains(QStringLiteral("menuitem330:")));
}

TEST_F(MainWindowScripting, TheCustomizeCommandsFireTheirEventsAndDebugModusSetsTheEnginesValue) {
  Tfrm_kdr1 window(session, &card);
  RecordingScripts::calls.clear();
  for (const char* name : {"Install1", "RunOnInit1", "RunTestenvioment1", "DebugModus1"})
    EXPECT_TRUE(window.action(QLatin1String(name))->isEnabled()) << name;
  EXPECT_FALSE(window.action(QStringLiteral("Customize1"))->isEnabled());

  window.action(QStringLiteral("Install1"))->trigger();
  window.action(QStringLiteral("RunTestenvioment1"))->trigger();
  EXPECT_EQ(RecordingScripts::calls,
            (QStringList{QStringLiteral("PrepareScripter"), QStringLiteral("DATABASE.OnDatabaseInit"),
                         QStringLiteral("Desktop.OnTestenvioment@velmScript")}));

  window.action(QStringLiteral("DebugModus1"))->trigger();
  EXPECT_EQ(engine.Debug, QStringLiteral("debug"));
  window.action(QStringLiteral("DebugModus1"))->trigger();
  EXPECT_EQ(engine.Debug, QString());
}

TEST_F(MainWindowScripting, WithoutScriptModeTheFormScripterIsNotPrepared) {
  RecordingScripts::exec = false;
  Tfrm_kdr1 window(session, &card);
  EXPECT_EQ(RecordingScripts::calls, (QStringList{QStringLiteral("customize.vmf/2"), QStringLiteral("Desktop.OnInit"),
                                                  QStringLiteral("Desktop.OnEventInit")}));
  EXPECT_EQ(core::GetScriptsService()->PrepareDesktopScripter(), false);
}

}  // namespace
}  // namespace velmora::desk
