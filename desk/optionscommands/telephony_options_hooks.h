#pragma once

// The options dialog's telephony hooks (core/optionsdialog/
// options_dialog_hooks.h): the configured line's name, the device set-up
// with a test of the line through the main window, and the dialling
// parameters of the current address's phone number. They are set only
// while a telephony add-on is registered and follow its registration, so
// the dialog's buttons are disabled without one.
namespace velmora::desk {

void registerTelephonyOptionsHooks();

// Sets or clears the hooks by the add-on registered now.
void applyTelephonyOptionsHooks();

}  // namespace velmora::desk
