// The start-up block as a whole: the order of its steps and log lines on
// the main paths, the switches, and how the start ends.
#include "core/startup/startup_block.h"

#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"
#include "core/forms/auto_update_question.h"
#include "core/forms/service_notice.h"
#include "core/forms/tests/modal_helper.h"
#include "core/log/logger.h"
#include "core/services/std_system_services.h"
#include "core/services/velm_services.h"
#include "core/startup/soft_start.h"
#include "core/startup/startup_modules.h"
#include "core/startup/sub_system_module.h"
#include "core/startup/tests/startup_fixture.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <string_view>
#include <vector>

namespace velmora::core {
namespace {

using namespace testing;
using ui::testing::ScriptedMessages;

const QString kLoginEnd =
    QStringLiteral("login step reached: the login is not part of this version, the start ends here");
const QStringList kUpToSubSystem{"no softstart.", "init Icons", "init SubSystem"};
const QStringList kUpToLogin{"no softstart.",   "init Icons",      "init SubSystem",
                             "init velmScript", "init Systemdata", kLoginEnd};

void mark(const QString& step) { WriteLog(u'[' + step + u']'); }

// A main window that writes each call into the program log; its last step
// lets the event loop run once and end.
class RecordingMainWindow : public StartupMainWindow {
 public:
  void InitGroups() override { mark("InitGroups"); }
  void show() override { mark("show"); }
  void LadeSchemaCommon(const QString& scheme) override { mark("LadeSchemaCommon " + scheme); }
  void SetRefreshActive(bool active) override { mark(QStringLiteral("SetRefreshActive %1").arg(active)); }
  void showAddressTypeOfCurrentAddress() override { mark("AdrArt"); }
  void ShowStartupReminders() override {
    mark("ShowStartupReminders");
    QTimer::singleShot(0, [] {
      mark("event loop");
      QCoreApplication::quit();
    });
  }
};

// Every later module, each marking where it was created.
StartupModules desktopModules() {
  StartupModules modules;
  modules.createStoredProcs = [] {
    mark(QStringLiteral("StoredProcs s4r=%1").arg(SystemServices() && SystemServices()->IsRunning("s4r")));
  };
  modules.createData = [] { mark("Data"); };
  modules.createWordData = [] { mark("WordData"); };
  modules.createPopups = [] { mark("Popups"); };
  modules.createDragDrop = [] { mark("DragDrop"); };
  modules.createMainWindow = [] {
    mark("MainWindow");
    return std::make_unique<RecordingMainWindow>();
  };
  modules.loadAddOnViews = [] { mark("AddOnViews"); };
  modules.createSearchForm = [] { mark("SearchForm"); };
  return modules;
}

const QStringList kDesktopSteps{"[Data]",
                                "init Data",
                                "[WordData]",
                                "init worddata",
                                "[Popups]",
                                "init popups",
                                "[DragDrop]",
                                "init drag&drop",
                                "[MainWindow]",
                                "init main desktop",
                                "[InitGroups]",
                                "[show]",
                                "[LadeSchemaCommon Standard Desktop]",
                                "[SetRefreshActive 1]",
                                "[AdrArt]",
                                "[AddOnViews]",
                                "[SearchForm]",
                                "[ShowStartupReminders]",
                                "[event loop]"};

void writeStartAddOn(const QByteArray& type) {
  writeFile(homePath("System/CoreSys.kdt"),
            "[VIEW]\r\nTYPE=" + type + "\r\nSTARTURL=Kunde.Start\r\nTITLE=Start\r\nPRIORITY=0\r\n");
}

int storedAutoCounter() {
  registry::Registry reg;
  if (!reg.OpenKeyReadOnly("Software\\korrand\\velm1\\Env") || !reg.ValueExists("AutoCounter")) return -1;
  return reg.ReadInteger("AutoCounter");
}

using StartupBlockTest = StartupTest;

TEST_F(StartupBlockTest, ANormalStartRunsEveryStepUpToTheLogin) {
  ScriptedMessages boxes;
  EXPECT_EQ(runStartupBlock(StartupModules{}), 0);
  EXPECT_EQ(startupSteps(), kUpToLogin);
  EXPECT_EQ(countedNames, QStringList{"Brevant"});
  EXPECT_TRUE(applicationTag().abandoned()) << "without a login the start is abandoned";
  EXPECT_EQ(storedAutoCounter(), 1);
  EXPECT_EQ(SystemServices(), nullptr) << "the registry is freed when the start ends";
  EXPECT_EQ(SubSYSTEM(), nullptr);
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Korrand");
}

TEST_F(StartupBlockTest, WithEveryModuleTheStartReachesTheEventLoop) {
  // A service of the first start stage runs before the stored procedures.
  struct StageOne : StdSysService {
    bool GetIsEnabled() const override { return true; }
    int GetStartStage() const override { return 1; }
  };
  registerServiceFactory(QStringLiteral("s4r"), [] { return std::make_unique<StageOne>(); });
  ScriptedMessages boxes;
  StartupModules modules = desktopModules();
  modules.runLogin = [](TvelmSubSystem&) { mark("login"); };
  EXPECT_EQ(runStartupBlock(modules), 0);
  registerServiceFactory(QStringLiteral("s4r"), {});
  QStringList expected{"no softstart.",   "init Icons", "init SubSystem",      "init velmScript",
                       "init Systemdata", "[login]",    "[StoredProcs s4r=1]", "init StoredProcs"};
  expected += kDesktopSteps;
  EXPECT_EQ(startupSteps(), expected);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
  EXPECT_EQ(QGuiApplication::applicationDisplayName(),
            GetBrandString(brand::kLongTitle, QString::fromLatin1(brand::kDefaultLongTitle)));
}

TEST_F(StartupBlockTest, AutomationStartSkipsSessionLanguageAndLoginButBuildsTheMainWindow) {
  ScriptedMessages boxes;  // the language warning for "en" would be a box nobody expects
  writeConfiguration("en");
  writeStartAddOn("START");
  QString startedObject;
  setStartObjectRunner([&](const QString& progId) {
    startedObject = progId;
    return ApplicationTag::kAutomation;
  });
  StartupModules modules = desktopModules();
  bool loggedIn = false;
  modules.runLogin = [&](TvelmSubSystem&) { loggedIn = true; };
  runStartupBlock(modules);
  EXPECT_EQ(startedObject, "Kunde.Start");
  EXPECT_FALSE(loggedIn);
  QStringList expected{"no softstart.",       "init Icons",          "init SubSystem",  "init velmScript",
                       "init OLE Systemdata", "[StoredProcs s4r=0]", "init StoredProcs"};
  expected += kDesktopSteps;
  EXPECT_EQ(startupSteps(), expected);
  EXPECT_EQ(applicationTag().value(), 0) << "back to 0 before the main window";
}

TEST_F(StartupBlockTest, AStartAddOnAnswering15EndsTheStartBeforeTheScriptEngine) {
  ScriptedMessages boxes;
  writeStartAddOn("start");
  setStartObjectRunner([](const QString&) { return ApplicationTag::kAbandon; });
  StartupModules modules = desktopModules();
  EXPECT_EQ(runStartupBlock(modules), 0);
  EXPECT_EQ(startupSteps(), kUpToSubSystem);
}

TEST_F(StartupBlockTest, WithoutTheDesktopModulesAnAutomationStartEndsAfterTheScriptEngine) {
  ScriptedMessages boxes;
  writeStartAddOn("START");
  setStartObjectRunner([](const QString&) { return ApplicationTag::kAutomation; });
  runStartupBlock(StartupModules{});
  EXPECT_EQ(startupSteps(),
            (QStringList{"no softstart.", "init Icons", "init SubSystem", "init velmScript", "init OLE Systemdata",
                         "Der Start endet hier: Hauptfenster und Datenmodule sind nicht Teil des "
                         "Programms."}));
}

TEST_F(StartupBlockTest, SoftPausesAreMadeUnlessTheSwitchIsGivenInAnyCase) {
  ScriptedMessages boxes;
  StartupModules modules = desktopModules();
  modules.runLogin = [](TvelmSubSystem&) {};
  std::vector<int> pauses;
  setPauseSleeperForTesting([&pauses](int milliseconds) { pauses.push_back(milliseconds); });
  const auto pausesOfAStart = [&](const QStringList& switches) {
    applicationTag().resetForTesting();
    ui::resetTerminationForTesting();
    setCommandLineForTesting(switches);
    pauses.clear();
    runStartupBlock(modules);
    return pauses;
  };
  EXPECT_EQ(pausesOfAStart({}), std::vector<int>(4, 250)) << "four pauses of 250 ms around the main window";
  EXPECT_FALSE(startupSteps().contains("no softstart."));
  EXPECT_EQ(pausesOfAStart({"/NOSOFTSTART"}), std::vector<int>());
  setPauseSleeperForTesting({});
  EXPECT_TRUE(NoSoftStart());
  EXPECT_TRUE(startupSteps().contains("no softstart."));
}

TEST_F(StartupBlockTest, TheTestSwitchesRunBeforeTheMainWindow) {
  struct Case {
    const char* name;
    QStringList switches;
    bool environmentTestPasses;
    bool mainWindowStarts;
  };
  const Case cases[] = {
      {"environment test passed", {"/nosoftstart", "/opti"}, true, true},
      {"environment test failed", {"/nosoftstart", "/opti"}, false, false},
      {"update information", {"/nosoftstart", "/upd"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    setCommandLineForTesting(c.switches);
    ScriptedMessages boxes;
    StartupModules modules = desktopModules();
    modules.runLogin = [](TvelmSubSystem&) {};
    modules.runEnvironmentTest = [&] {
      mark("environment test");
      return c.environmentTestPasses;
    };
    modules.showUpdateInfoTest = [] { mark("update information"); };
    runStartupBlock(modules);
    const QStringList steps = startupSteps();
    EXPECT_EQ(steps.contains("[environment test]"), c.switches.contains("/opti"));
    EXPECT_EQ(steps.contains("[update information]"), c.switches.contains("/upd"));
    EXPECT_TRUE(steps.contains("init main desktop")) << "the main window is created in any case";
    EXPECT_EQ(steps.contains("[InitGroups]"), c.mainWindowStarts);
    EXPECT_EQ(steps.contains("[event loop]"), c.mainWindowStarts);
  }
}

TEST_F(StartupBlockTest, NoLoggingWritesNoLogAtAll) {
  ScriptedMessages boxes;
  setCommandLineForTesting({"/nosoftstart", "/nologging"});
  runStartupBlock(StartupModules{});
  EXPECT_FALSE(QFile::exists(logFilePath("C:\\velmora.log")));
  EXPECT_FALSE(QFile::exists(logFilePath("C:\\verudevur.log")));
  EXPECT_EQ(storedAutoCounter(), 1) << "the start itself ran";
}

TEST_F(StartupBlockTest, AProgramLogThatCannotBeWrittenEndsTheStartSilently) {
  ScriptedMessages boxes;  // no box at all
  QDir().mkpath(logFilePath("C:\\velmora.log"));
  EXPECT_EQ(runStartupBlock(desktopModules()), 0);
  EXPECT_EQ(storedAutoCounter(), -1) << "nothing after the first log line ran";
}

TEST_F(StartupBlockTest, TheUpdateCounterCyclesAcrossStarts) {
  setInteger(registry::HKEY_CURRENT_USER, "Software\\korrand\\velm1\\Env", "AutoCounter", 132);
  int asked = 0;
  whenModal<TAutoUpdateQuestion>([&](TAutoUpdateQuestion& question) {
    ++asked;
    question.Button1->click();  // "Ja"
  });
  runStartupBlock(StartupModules{});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(storedAutoCounter(), 133);
  EXPECT_TRUE(consoleMessages().contains(
      "AutoUpdate: Die automatische Programmaktualisierung ist noch nicht verfügbar; der Start geht weiter."));
  EXPECT_EQ(startupSteps(), kUpToLogin) << "the wish to update does not stop the start";

  applicationTag().resetForTesting();
  ui::resetTerminationForTesting();
  runStartupBlock(StartupModules{});
  EXPECT_EQ(storedAutoCounter(), 1);
  EXPECT_EQ(asked, 1) << "no question at the start after";
}

TEST_F(StartupBlockTest, TheLanguageOfTheConfigurationFile) {
  const QString warning = QString::fromUtf8(
      "Warnung! Sie verwenden unterschiedliche Spracheinstellungen. Die Sprache in den Windows Regions- und "
      "Ländereinstellungen stimmt nicht mit der aktuellen (configure.zxml) Lokalisierungsdatei überein. Diese "
      "Betriebsart wird nicht empfohlen.\r\n Installieren Sie bitte eine korrekte Sprachversion von Velmora.\r\n\r\n"
      "Warning! You use different language settings. The language has been set in your windows area and country "
      "settings does not correspond with the localization file. This mode is not recommended.\r\n Please install a "
      "correctly language version of Velmora.");
  struct Case {
    const char* name;
    std::optional<QByteArray> file;  // none: no configure.zxml
    const char* box;                 // a part of the box's text, or null for none
    const char* language;
    const char* logged;  // a part of a console line, or null
  };
  const Case cases[] = {
      {"same language", "<CFG:GUI>\r\nlanguage := 'de';\r\n</CFG>\r\n", nullptr, "de", nullptr},
      {"another language", "<CFG:GUI>\r\nlanguage := 'en';\r\n</CFG>\r\n", "Warnung!", "en", nullptr},
      {"no value", "<CFG:GUI>\r\ntimeformat := '24';\r\n</CFG>\r\n", nullptr, "de", nullptr},
      {"no file", std::nullopt, "configure.zxml", "de", "was not found"},
      {"damaged file", "<CFG>\r\nlanguage := 'en';\r\n</CFG>\r\n", nullptr, "de", "TvelmXML.Create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    QFile::remove(homePath("System/configure.zxml"));
    if (c.file) writeFile(homePath("System/configure.zxml"), *c.file);
    {
      ScriptedMessages boxes;
      if (c.box) boxes.expect(ui::mrIgnore, c.box);
      runStartupBlock(StartupModules{});
      if (c.box && std::string_view(c.box) == "Warnung!") {
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, warning);
        EXPECT_EQ(boxes.shown()[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons(ui::Button::Ignore));
      }
    }
    EXPECT_EQ(Translation::currentLanguage(), c.language);
    if (c.logged) {
      EXPECT_FALSE(consoleMessages().filter(c.logged).isEmpty()) << consoleMessages().join('\n').toStdString();
    }
    EXPECT_EQ(startupSteps(), kUpToLogin);
  }
}

}  // namespace
}  // namespace velmora::core
