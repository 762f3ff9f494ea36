#include "core/services/velm_scripts.h"

#include "platform/os/folders.h"

namespace velmora::core {

TvelmScripts::TvelmScripts() : SystemFolder(os::programFolderWithSeparator() + QStringLiteral("System/")) {}

}  // namespace velmora::core
