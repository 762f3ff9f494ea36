#pragma once

#include "platform/registry/registry.h"

// Forgets every remembered message-box choice, so that a test starts as on
// a fresh installation.
namespace velmora::core::testing {

inline void forgetRememberedChoices() {
  registry::Registry(registry::HKEY_CURRENT_USER).DeleteKey(QStringLiteral("Software\\korrand\\MsgDialogs"));
}

}  // namespace velmora::core::testing
