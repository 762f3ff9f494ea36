#include "platform/db/termination_signals.h"

#include <atomic>
#include <mutex>

#include <ibase.h>
#include <unistd.h>

namespace velmora::db {

namespace {

std::atomic<int> notifyDescriptor{-1};

// Called by the engine before a shutdown; a non-zero answer refuses it.
int confirmShutdown(const int reason, const int, void*) {
  if (reason != fb_shutrsn_signal) return 0;
  const int fd = notifyDescriptor.load();
  if (fd < 0) return 0;
  const char byte = 't';
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  return 1;
}

}  // namespace

void routeTerminationSignals(int notifyFd) {
  notifyDescriptor = notifyFd;
  static std::once_flag registered;
  std::call_once(registered, [] {
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
  });
}

}  // namespace velmora::db
