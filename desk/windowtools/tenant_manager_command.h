#pragma once

#include "core/branding/system_types.h"

#include <QString>

#include <functional>

class QWidget;

// "Mandatenverwaltung": the tenant manager with its new-tenant panel on
// top; the action it gives is carried out by the sub-system object.
namespace velmora::core {
class TvelmSubSystem;
}

namespace velmora::desk {

struct TenantManagerSteps {
  std::function<core::TDBOperation(QWidget* owner)> showManager;
  // The configuration file of "loadfromini"; empty when cancelled.
  std::function<QString(QWidget* owner)> askConfigFile;
  std::function<void(std::unique_ptr<core::TLoginInfo>, core::TDBOperation)> doLoginAction;
};

// The steps over the program's tenant manager, file dialog and sub-system object.
TenantManagerSteps programTenantManagerSteps(core::TvelmSubSystem& subSystem);

void RunTenantManager(const TenantManagerSteps& steps, QWidget* owner);

}  // namespace velmora::desk
