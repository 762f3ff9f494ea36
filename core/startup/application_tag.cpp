#include "core/startup/application_tag.h"

#include "platform/ui/termination.h"

#include <QCoreApplication>

namespace velmora::core {

void ApplicationTag::set(int value) {
  if (!abandoned()) value_ = value;
}

void ApplicationTag::abandonStart() {
  value_ = kAbandon;
  requestProgramTermination();
}

ApplicationTag& applicationTag() {
  static ApplicationTag tag;
  return tag;
}

void requestProgramTermination() {
  ui::requestTermination();
  QCoreApplication::quit();
}

}  // namespace velmora::core
