/*
 * Fills the start-up's two hooks with auto update functions, so that callers need only the
 * StartupModules table.
 */
#include "database/autoupdate/auto_update_module.h"

#include "core/startup/startup_modules.h"
#include "database/autoupdate/auto_update.h"

namespace velmora::database {

void registerAutoUpdateModule(core::StartupModules& modules) {
  modules.executeAutoUpdate = &ExecuteAutoUpdate;
  modules.showUpdateInfoTest = &ShowUpdateInfoTestFile;
}

}  // namespace velmora::database
