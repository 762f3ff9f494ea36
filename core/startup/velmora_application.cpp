#include "core/startup/velmora_application.h"

#include "core/log/silent_abort.h"

#include <stdexcept>
#include <utility>

namespace velmora::core {

namespace {
UnhandledExceptionHandler& installedHandler() {
  static UnhandledExceptionHandler handler;
  return handler;
}

void handle(const std::exception& e) {
  if (const UnhandledExceptionHandler& handler = installedHandler()) handler(e);
}
}  // namespace

VelmoraApplication::VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const SilentAbort&) {
  } catch (const std::exception& e) {
    handle(e);
  } catch (...) {
    handle(std::runtime_error("Unbekannter Fehler"));
  }
  return false;
}

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler) { installedHandler() = std::move(handler); }

}  // namespace velmora::core
