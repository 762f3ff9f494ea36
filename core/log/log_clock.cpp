#include "core/log/log_clock.h"

namespace velmora::core {

namespace {
std::function<QDateTime()>& testClock() {
  static std::function<QDateTime()> clock;
  return clock;
}
}  // namespace

QDateTime logNow() { return testClock() ? testClock()() : QDateTime::currentDateTime(); }

QString logDate(const QDateTime& moment) { return moment.toString(QStringLiteral("dd.MM.yyyy")); }

QString logTime(const QDateTime& moment) { return moment.toString(QStringLiteral("hh:mm:ss")); }

void setLogClockForTesting(std::function<QDateTime()> clock) { testClock() = std::move(clock); }

}  // namespace velmora::core
