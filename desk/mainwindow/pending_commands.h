#pragma once

#include "desk/dialogs/not_yet_available.h"

#include <QString>

// Commands of the main window whose work is done by a part of the program
// that is not built yet. The window shows them disabled with the notice
// below; the part that brings the work enables its commands (through the
// window's enabling rule, so rights still apply) and drops them from this
// table.
namespace velmora::desk {

// The part that will do the command's work, or nullptr when the command is
// not waiting for one.
const char* pendingCommandOwner(const QString& componentName);

// Every waiting command: component name and the part that will enable it.
struct PendingCommand {
  const char* name = nullptr;
  const char* owner = nullptr;
};
const PendingCommand* pendingCommandsBegin();
const PendingCommand* pendingCommandsEnd();

}  // namespace velmora::desk
