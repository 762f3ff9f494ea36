#include "core/startup/startup_modules.h"

namespace velmora::core {

StartupModules& programStartupModules() {
  static StartupModules modules;
  return modules;
}

}  // namespace velmora::core
