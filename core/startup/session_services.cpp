#include "core/startup/session_services.h"

#include "core/services/velm_services.h"
#include "core/subsystem/velm_subsystem.h"

namespace velmora::core {

void createServicesUntilSessionModule(const TvelmSubSystem* subSystem) {
  setCtiOptionQuery([subSystem] { return subSystem != nullptr && subSystem->InternalOptions().UseCTI; });
  CreateStandardServices();
}

void freeServicesUntilSessionModule() {
  FreeStandardServices();
  setCtiOptionQuery({});
}

}  // namespace velmora::core
