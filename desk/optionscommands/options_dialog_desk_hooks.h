#pragma once

// The options dialog's hooks that the desk brings (core/optionsdialog/
// options_dialog_hooks.h): the main window, its appointment symbols, the
// desktop schemes and the reorganisation of the phone number container.
namespace velmora::desk {

void registerOptionsDialogDeskHooks();

}  // namespace velmora::desk
