#include "desk/datafieldforms/value_entry_notice.h"

#include <utility>

namespace velmora::desk {

namespace {

std::function<void()>& addedNotice() {
  static std::function<void()> notice;
  return notice;
}

}  // namespace

void setAddressInfoAddedNotice(std::function<void()> notice) { addedNotice() = std::move(notice); }

void noteAddressInfoAdded() {
  if (const std::function<void()> notice = addedNotice()) notice();
}

}  // namespace velmora::desk
