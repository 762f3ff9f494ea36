#include "scripting/manager/tenant_update.h"

#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "database/schemafuncs/schema_functions.h"

#include <stdexcept>

namespace velmora::scripting {

void runTenantUpdateScript(db::Connection& database, db::Transaction& transaction) {
  database::InitUpdateScriptData(database, transaction);
  core::TvelmScripts* scripts = core::GetScriptsService();
  if (scripts == nullptr) throw std::runtime_error("Der Skript-Dienst ist nicht gestartet.");
  if (!scripts->ExecuteSystemScript(QStringLiteral("updateProto.vmf"), 0))
    throw std::runtime_error("Das Aktualisierungsskript updateProto.vmf lief nicht fehlerfrei.");
}

}  // namespace velmora::scripting
