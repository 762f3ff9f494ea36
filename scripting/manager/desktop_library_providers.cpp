#include "scripting/manager/desktop_library_providers.h"

#include "core/services/velm_services.h"
#include "core/startup/sub_system_module.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/toolsmenu/tools_manager_service.h"
#include "scripting/engine/library_providers.h"
#include "scripting/libraries/desktop_libraries.h"
#include "scripting/manager/manager_script_host.h"
#include "scripting/manager/velm_scripts.h"
#include "scripting/objects/desktop_script_objects.h"

#include <memory>

namespace velmora::scripting {

namespace {

// The script objects' view of the registered script manager; made again
// when the service was made again (a new session).
ScriptHostAccess* registeredScriptHost() {
  static std::unique_ptr<ManagerScriptHost> host;
  auto* manager = dynamic_cast<TvelmScripts*>(core::GetScriptsService());
  if (manager == nullptr) return nullptr;
  if (!host || &host->manager() != manager) host = std::make_unique<ManagerScriptHost>(*manager);
  return host.get();
}

void prepareMainWindowScripter() {
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts != nullptr && scripts->PrepareDesktopScripter) scripts->PrepareDesktopScripter();
}

}  // namespace

DesktopScriptContext runningProgramContext() {
  DesktopScriptContext context;
  context.mainWindow = &desk::MainWindow;
  context.data = database::DATA();
  context.session = database::SYSTEMDATA();
  if (const core::TSubSYSTEM* module = core::SubSYSTEM()) context.subSystem = module->SubSystem();
  context.scripts = registeredScriptHost();
  context.prepareMainWindowScripter = &prepareMainWindowScripter;
  // "AddCommandToMenu" entries run the tool of their caption; without the
  // tools manager they say that it is not available.
  if (desk::GetToolsManager() != nullptr)
    context.runTool = [](const QString& caption) {
      if (desk::TToolsManager* tools = desk::GetToolsManager()) tools->RunToolNamed(caption);
    };
  return context;
}

void registerDesktopLibraryProviders() {
  static const bool registered = [] {
    registerDesktopLibraries();
    return true;
  }();
  (void)registered;
  // A provider of the same name replaces the one before, so a program put
  // together again (tests) keeps one of each.
  addLibraryProvider(1, QStringLiteral("desktop"), [](script::Scripter& scripter) {
    setDesktopScriptContext(runningProgramContext());
    addDesktopLibraries(scripter);
  });
  addLibraryProvider(2, QStringLiteral("customize"), [](script::Scripter& scripter) {
    setDesktopScriptContext(runningProgramContext());
    addCustomizeLibraries(scripter);
  });
}

}  // namespace velmora::scripting
