#pragma once

#include <vector>

// The rights the main window registers for its own commands: each right
// identifier with the component names it guards, in registration order.
// Components that live on parts of the window built later (side pages,
// appointment list) are named here too; they join their right when they
// are created (Tfrm_kdr1::guardComponent).
namespace velmora::desk {

struct GuardedRight {
  const char* rightId = nullptr;
  std::vector<const char*> components;
};

const std::vector<GuardedRight>& mainWindowRights();

}  // namespace velmora::desk
