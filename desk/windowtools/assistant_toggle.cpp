/*
 * Switches the assistant character: an existing one changes its visibility and plays an animation,
 * a missing one is loaded and greets the user.
 */
#include "desk/windowtools/assistant_toggle.h"

#include "core/agent/merlin.h"
#include "core/options/velm_options.h"
#include "core/startup/sub_system_module.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

void ToggleAssistantCharacter(core::TvelmOptions& options, core::TSubSYSTEM& subSystem, const QString& userName) {
  if (core::merlinAgent() == nullptr) {
    // The option is on only while the character is loaded and greets, so it ends up off.
    options.MerlinLoad = true;
    subSystem.LoadAgent();
    core::Merlin_say_welcome(
        ui::translate("Willkommen %s, zu Ihren Diensten...").replace(QStringLiteral("%s"), userName));
    options.MerlinLoad = false;
    return;
  }
  if (core::Merlin_IsVisible())
    core::Merlin_Hide(false);
  else
    core::Merlin_Show(false);
  core::Merlin_Do(QStringLiteral("DoMagic1"));
}

}  // namespace velmora::desk
