#pragma once

#include <vector>

// The command surface of the main window as data: the main menu with its
// entries in their order, and the popup menus of the quick bar. The window
// builds its menus from this plan; the plan holds captions and component
// names only, what a command does is decided by the window.
namespace velmora::desk {

struct MenuNode {
  const char* caption = nullptr;  // "-" for a separator
  const char* name = nullptr;     // the component name (QObject::objectName)
  std::vector<MenuNode> children = {};
  bool checkable = false;
};

// The top-level menus of MainMenu1, each with its entries.
const std::vector<MenuNode>& mainMenuPlan();

// The popup menus (name and entries) opened by quick-bar buttons and boxes
// of the window.
const std::vector<MenuNode>& popupMenuPlan();

// The buttons of the quick bar and the card, in their order.
struct ButtonNode {
  const char* caption = nullptr;
  const char* name = nullptr;
  // The button's picture: a file under "Icons" in the program folder.
  const char* icon = nullptr;
};
const std::vector<ButtonNode>& quickBarPlan();
const std::vector<ButtonNode>& cardButtonPlan();

}  // namespace velmora::desk
