#include "core/startup/soft_start.h"

#include <QCoreApplication>
#include <QThread>

namespace velmora::core {

namespace {
bool& noSoftStartFlag() {
  static bool flag = false;
  return flag;
}
}  // namespace

bool NoSoftStart() { return noSoftStartFlag(); }

void setNoSoftStart(bool noSoftStart) { noSoftStartFlag() = noSoftStart; }

void softPause() {
  if (NoSoftStart()) return;
  try {
    QCoreApplication::processEvents();
    QThread::msleep(250);
    QCoreApplication::processEvents();
  } catch (...) {
    // A pause must never stop the start.
  }
}

}  // namespace velmora::core
