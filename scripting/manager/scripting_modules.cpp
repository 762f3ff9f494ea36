#include "scripting/manager/scripting_modules.h"

#include "contacts/selection/person_field_source.h"
#include "core/services/velm_services.h"
#include "core/startup/startup_modules.h"
#include "database/session/system_data.h"
#include "scripting/engine/vmcompiler.h"
#include "scripting/manager/desktop_library_providers.h"
#include "scripting/manager/tenant_update.h"
#include "scripting/manager/velm_scripts.h"
#include "scripting/objects/desktop_script_objects.h"
#include "scripting/objects/person_selection_fields.h"

#include <memory>

namespace velmora::scripting {

void registerScriptingModules(core::StartupModules& modules) {
  core::registerServiceFactory(QStringLiteral("SCRIPTER"), [] { return std::make_unique<TvelmScripts>(); });
  modules.createScriptEngine = [] { return std::make_unique<Tvmcompiler>(); };
  registerDesktopLibraryProviders();
  contacts::setPersonFieldSource(
      [] { return personSelectionFieldsOf(*desktopScriptObjects().databases, desktopScriptContext()); });
  const auto createSession = modules.createSystemData;
  modules.createSystemData = [createSession] {
    if (createSession) createSession();
    if (database::TSYSTEMDATA* session = database::SYSTEMDATA()) session->hooks.runUpdateScript = runTenantUpdateScript;
  };
}

}  // namespace velmora::scripting
