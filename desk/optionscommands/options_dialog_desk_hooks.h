#pragma once

// The options dialog's hooks that the desk brings (core/optionsdialog/
// options_dialog_hooks.h): the main window, its appointment symbols, the
// desktop schemes, the reorganisation of the phone number container and the
// mail folders for the outbox.
namespace velmora::desk {

void registerOptionsDialogDeskHooks();

}  // namespace velmora::desk
