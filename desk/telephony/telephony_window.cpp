/*
 * Keeps one process-wide callback in a function-local static, built on first use, and answers
 * false without calling anything while it is empty.
 */
#include "desk/telephony/telephony_window.h"

#include <utility>

namespace velmora::desk {

namespace {
std::function<bool()>& readyCheck() {
  static std::function<bool()> check;
  return check;
}
}  // namespace

void setTelephonyReadyCheck(std::function<bool()> check) { readyCheck() = std::move(check); }

bool telephonyWindowReady() {
  const std::function<bool()>& check = readyCheck();
  return check && check();
}

}  // namespace velmora::desk
