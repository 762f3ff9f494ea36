#pragma once

#include "core/optionsdialog/options_form_values.h"

#include <vector>

// The mail client's folders that the options dialog offers as the outbox:
// every folder of the configured mail account that holds mail, in the
// account's order (subfolders after their parent). No account configured
// gives no folders; a failing server is logged and gives none either.
namespace velmora::desk {

std::vector<core::optionsdialog::OutlookFolder> mailOutboxFolders();

}  // namespace velmora::desk
