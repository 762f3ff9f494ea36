// The desktop program Brevant. The subsystems that bring start-up modules
// register them in programStartupModules() before the start runs.
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "core/startup/velmora_application.h"

int main(int argc, char** argv) {
  velmora::core::VelmoraApplication application(argc, argv);
  return velmora::core::runStartupBlock(velmora::core::programStartupModules());
}
