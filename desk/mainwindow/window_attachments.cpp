#include "desk/mainwindow/window_attachments.h"

#include <vector>

namespace velmora::desk {

namespace {

std::vector<std::function<void(Tfrm_kdr1&)>>& attachments() {
  static std::vector<std::function<void(Tfrm_kdr1&)>> registered;
  return registered;
}

}  // namespace

void registerMainWindowAttachment(std::function<void(Tfrm_kdr1&)> attach) {
  attachments().push_back(std::move(attach));
}

void attachRegisteredParts(Tfrm_kdr1& window) {
  for (const auto& attach : attachments()) attach(window);
}

void clearMainWindowAttachments() { attachments().clear(); }

}  // namespace velmora::desk
