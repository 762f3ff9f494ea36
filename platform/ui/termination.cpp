#include "platform/ui/termination.h"

#include <QCoreApplication>
#include <atomic>

namespace velmora::ui {

namespace {
std::atomic<bool> requested{false};
}

void requestTermination() { requested = true; }

bool terminationRequested() { return requested || QCoreApplication::closingDown(); }

void resetTerminationForTesting() { requested = false; }

}  // namespace velmora::ui
