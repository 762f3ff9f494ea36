#pragma once

#include <QString>

namespace velmora::database {

// The current user's key below HKEY_CURRENT_USER: CurrentUser, CurrentUserId
// and the sender values.
inline const QString kUserRegistryKey = QStringLiteral("\\Software\\korrand\\velm1");

}  // namespace velmora::database
