// The desktop program Brevant: the subsystems it is built from register
// their start-up modules, then the start runs.
#include "core/startup/brevant_modules.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "core/startup/velmora_application.h"

int main(int argc, char** argv) {
  velmora::core::VelmoraApplication application(argc, argv);
  velmora::core::registerBrevantModules();
  return velmora::core::runStartupBlock(velmora::core::programStartupModules());
}
