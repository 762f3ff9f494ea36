#pragma once

#include "core/servicebase/std_sys_service.h"
#include "desk/toolsmenu/tools_manager.h"

// The tools manager as the program's service of the key "TOOLMNG": one
// manager for the whole run, which the main window's menu "Importieren"
// fills and whose items it runs.
namespace velmora::desk {

class TToolsManagerService : public core::StdSysService {
 public:
  bool GetIsEnabled() const override { return manager.GetIsEnabled(); }

  TToolsManager manager;
};

// The registered manager, or null without the service.
TToolsManager* GetToolsManager();

// Makes TToolsManagerService the service of "TOOLMNG" (before the services
// are created).
void registerToolsManagerService();

}  // namespace velmora::desk
