#pragma once

#include "core/log/velmconsole.h"

#include <QString>

#include <exception>

namespace velmora::core {

// Runs a handler's work; an exception it throws is logged with the place
// and goes no further, as a form's event handler must not end the program.
template <typename Work>
void logFailures(const char* place, Work&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    ConsoleLogException(e, QLatin1String(place));
  }
}

}  // namespace velmora::core
