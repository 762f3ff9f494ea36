#include "desk/optionscommands/options_commands_module.h"

#include "core/optionsdialog/show_options.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/optionscommands/options_dialog_desk_hooks.h"

namespace velmora::desk {

namespace {
constexpr int kAllPages = -1;
constexpr int kBehaviourPage = 1;
}  // namespace

void registerOptionsCommandsModule() {
  registerOptionsDialogDeskHooks();
  registerMainWindowCommand(
      QStringLiteral("Einstellungen1"), [](Tfrm_kdr1&) { core::ShowOptions(kAllPages); }, CommandEnabling::Always);
  registerMainWindowCommand(
      QStringLiteral("ta_options"), [](Tfrm_kdr1&) { core::ShowOptions(kBehaviourPage); }, CommandEnabling::Always);
}

}  // namespace velmora::desk
