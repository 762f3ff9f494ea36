#include "desk/autoupdate/auto_update_command.h"

#include "database/autoupdate/auto_update.h"
#include "desk/mainwindow/registered_commands.h"

namespace velmora::desk {

void registerAutoUpdateCommand() {
  // The check tells the user every outcome itself; a downloaded update is
  // installed at the next start.
  registerMainWindowCommand(
      QStringLiteral("AutoUpdateService1"), [](Tfrm_kdr1&) { database::ExecuteAutoUpdate(); }, CommandEnabling::Always);
}

}  // namespace velmora::desk
