#include "core/startup/soft_start.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace velmora::core {

namespace {
constexpr int kPauseMs = 250;

bool& noSoftStartFlag() {
  static bool flag = false;
  return flag;
}

PauseSleeper& sleeperForTesting() {
  static PauseSleeper sleeper;
  return sleeper;
}
}  // namespace

bool NoSoftStart() { return noSoftStartFlag(); }

void setNoSoftStart(bool noSoftStart) { noSoftStartFlag() = noSoftStart; }

void softPause() {
  if (!NoSoftStart()) pauseForPainting();
}

void pauseForPainting() {
  try {
    QCoreApplication::processEvents();
    if (const PauseSleeper& sleeper = sleeperForTesting())
      sleeper(kPauseMs);
    else
      QThread::msleep(kPauseMs);
    QCoreApplication::processEvents();
  } catch (...) {
    // A pause must never stop the start.
  }
}

void setPauseSleeperForTesting(PauseSleeper sleeper) { sleeperForTesting() = std::move(sleeper); }

}  // namespace velmora::core
