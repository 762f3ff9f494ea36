/*
 * Registers the factory of the tools manager service and reaches the manager inside the running
 * service, giving null when that service is absent or of another type.
 */
#include "desk/toolsmenu/tools_manager_service.h"

#include "core/services/velm_services.h"

#include <memory>

namespace velmora::desk {

TToolsManager* GetToolsManager() {
  auto* service = dynamic_cast<TToolsManagerService*>(core::GetToolsManagerService());
  return service ? &service->manager : nullptr;
}

void registerToolsManagerService() {
  core::registerServiceFactory(QStringLiteral("TOOLMNG"), [] { return std::make_unique<TToolsManagerService>(); });
}

}  // namespace velmora::desk
