#include "desk/optionscommands/options_commands_module.h"

#include "core/optionsdialog/show_options.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"
#include "desk/optionscommands/options_dialog_desk_hooks.h"

#include <QPushButton>

namespace velmora::desk {

namespace {

constexpr int kAllPages = -1;
constexpr int kBehaviourPage = 1;

// The campaign page's button is a control of the side page, not a menu
// entry; its page enables it by the campaign's rows and the rights.
void attachCampaignOptionsButton(Tfrm_kdr1& window) {
  if (auto* button = window.findChild<QPushButton*>(QStringLiteral("ta_options")))
    QObject::connect(button, &QPushButton::clicked, &window, [] { core::ShowOptions(kBehaviourPage); });
}

}  // namespace

void registerOptionsCommandsModule() {
  registerOptionsDialogDeskHooks();
  registerMainWindowCommand(
      QStringLiteral("Einstellungen1"), [](Tfrm_kdr1&) { core::ShowOptions(kAllPages); }, CommandEnabling::Always);
  registerMainWindowAttachment(attachCampaignOptionsButton);
}

}  // namespace velmora::desk
