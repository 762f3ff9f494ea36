#pragma once

#include "core/startup/sub_system_module.h"
#include "core/subsystem/velm_subsystem.h"

namespace velmora::database {

// The sub-system object of the running program; null outside the program
// (tests hand theirs to the dialogs).
inline core::TvelmSubSystem* runningSubSystem() {
  core::TSubSYSTEM* module = core::SubSYSTEM();
  return module != nullptr ? module->SubSystem() : nullptr;
}

}  // namespace velmora::database
