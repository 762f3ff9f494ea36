#include "core/startup/second_instance.h"

#include "platform/os/processes.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <utility>

namespace velmora::core {

namespace {
ProcessCounter& counterForTesting() {
  static ProcessCounter counter;
  return counter;
}

int countProgramProcesses() {
  const QString name = QString::fromLatin1(kProgramExecutableName);
  const ProcessCounter& counter = counterForTesting();
  return counter ? counter(name) : os::countOwnUsersProcesses(name);
}
}  // namespace

bool IsAlreadyRunning() {
  if (countProgramProcesses() < 2) return false;
  ui::showMessage(
      ui::translate("Die Software wird bereits auf diesem Computer ausgeführt. Die Software kann auf einem PC nicht "
                    "mehrmals ausgeführt werden."));
  return true;
}

void setProcessCounterForTesting(ProcessCounter counter) { counterForTesting() = std::move(counter); }

}  // namespace velmora::core
