#include "core/optionsdialog/options_dialog_hooks.h"

namespace velmora::core::optionsdialog {

OptionsDialogHooks& optionsDialogHooks() {
  static OptionsDialogHooks hooks;
  return hooks;
}

void clearOptionsDialogHooks() { optionsDialogHooks() = OptionsDialogHooks{}; }

}  // namespace velmora::core::optionsdialog
