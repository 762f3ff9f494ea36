#include "desk/mainwindow/main_window_scripts.h"

#include "core/log/velmconsole.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "core/startup/vmcompiler.h"
#include "desk/mainwindow/frm_kdr1.h"

#include <QAction>
#include <QPointer>

namespace velmora::desk {

namespace {

const QString kDesktop = QStringLiteral("Desktop");

// The names scripts know the main window's commands by.
const struct {
  const char* scriptName;
  const char* componentName;
} kScriptObjects[] = {
    {"MenutItem_P3_5", "Briefschreiben1"},           {"MainButton_5", "btn_brief"},
    {"MenuItem327", "eMailPosteingangarchivieren1"}, {"MenuItem329", "eMailsautomatischarchivieren1"},
    {"MenuItem330", "eMailseinzelnarchivieren1"},
};

QPointer<Tfrm_kdr1>& startingWindow() {
  static QPointer<Tfrm_kdr1> window;
  return window;
}

}  // namespace

Tfrm_kdr1* windowRunningStartScripts() { return startingWindow().data(); }

MainWindowScripts::MainWindowScripts(Tfrm_kdr1& window) : QObject(&window), window_(window) {
  formScripter_.setObjectName(QStringLiteral("velmScript"));
  if (core::TvelmScripts* scripts = core::GetScriptsService()) {
    scripts->ScriptObjectName = QStringLiteral("DESKTOP");
    scripts->PrepareDesktopScripter = [this] { return PreparevelmScript(); };
  }
  core::setScriptDebugModeQuery([this] {
    const QAction* debug = window_.action(QStringLiteral("DebugModus1"));
    return debug != nullptr && debug->isChecked();
  });
  connect(window.action(QStringLiteral("Install1")), &QAction::triggered, this, &MainWindowScripts::Install1Click);
  connect(window.action(QStringLiteral("RunOnInit1")), &QAction::triggered, this, &MainWindowScripts::RunOnInit1Click);
  connect(window.action(QStringLiteral("RunTestenvioment1")), &QAction::triggered, this,
          &MainWindowScripts::RunTestenvioment1Click);
  connect(window.action(QStringLiteral("DebugModus1")), &QAction::toggled, this, &MainWindowScripts::DebugModus1Click);
}

MainWindowScripts::~MainWindowScripts() {
  core::setScriptDebugModeQuery({});
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts == nullptr) return;
  scripts->PrepareDesktopScripter = nullptr;
  if (scripts->ScriptComp == &formScripter_) scripts->ScriptComp = nullptr;
}

bool MainWindowScripts::PreparevelmScript() {
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts == nullptr || !scripts->GetvmExec()) return false;
  try {
    scripts->ScriptComp = &formScripter_;
    if (formScripter_.isRunning()) formScripter_.halt();
    formScripter_.clearLibraries();
    formScripter_.setSource({});
    for (const auto& object : kScriptObjects)
      formScripter_.addObject(QLatin1String(object.scriptName), window_.component(QLatin1String(object.componentName)));
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.PreparevelmScript"));
    return false;
  }
}

void MainWindowScripts::fire(const char* eventName) {
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts == nullptr) return;
  const QString event = QLatin1String(eventName);
  if (!scripts->ExecuteEvent(kDesktop, event))
    core::ConsoleLog(QStringLiteral("velmScript Desktop - %1 execute=false").arg(event), 1);
}

void MainWindowScripts::runStartScripts() {
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts == nullptr) return;
  // The scripts work on this window: CreateNewTab, the branding routines.
  struct Starting {
    explicit Starting(Tfrm_kdr1& window) { startingWindow() = &window; }
    ~Starting() { startingWindow() = nullptr; }
  } starting(window_);
  if (!scripts->ExecuteSystemScript(QStringLiteral("customize.vmf"), 2))
    core::ConsoleLog(QStringLiteral("velmScript customize.vmf execute=false"), 1);
  RunOnInit1Click();
}

void MainWindowScripts::serverChanged() {
  PreparevelmScript();
  fire("OnServerChanged");
  fire("OnEventInit");
}

void MainWindowScripts::Install1Click() {
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts == nullptr) return;
  scripts->PrepareScripter();
  if (!scripts->ExecuteEvent(QStringLiteral("DATABASE"), QStringLiteral("OnDatabaseInit")))
    core::ConsoleLog(QStringLiteral("velmScript DATABASE - OnDatabaseInit execute=false"), 1);
}

void MainWindowScripts::RunOnInit1Click() {
  PreparevelmScript();
  fire("OnInit");
  fire("OnEventInit");
}

void MainWindowScripts::RunTestenvioment1Click() {
  PreparevelmScript();
  fire("OnTestenvioment");
}

// The engine's debug value: script errors open the message dialog while set.
void MainWindowScripts::DebugModus1Click(bool checked) {
  if (core::Tvmcompiler* engine = core::ScriptEngineModule())
    engine->Debug = checked ? QStringLiteral("debug") : QString();
}

}  // namespace velmora::desk
