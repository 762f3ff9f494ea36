#include "desk/mainwindow/popup_commands.h"

#include <QAction>
#include <QMenu>

namespace velmora::desk {

bool hasUsableEntry(const QMenu& menu) {
  for (const QAction* entry : menu.actions()) {
    if (entry->isSeparator() || !entry->isVisible() || !entry->isEnabled()) continue;
    if (const QMenu* sub = entry->menu(); sub != nullptr && !hasUsableEntry(*sub)) continue;
    return true;
  }
  return false;
}

}  // namespace velmora::desk
