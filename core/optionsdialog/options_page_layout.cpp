/*
 * Maps a page index to tab visibility, active page and button state as plain data, without
 * touching a widget.
 */
#include "core/optionsdialog/options_page_layout.h"

namespace velmora::core::optionsdialog {

namespace {
constexpr int kAllPagesWithStandard = -6;
}

PageLayout pageLayoutFor(int pageIndex) {
  PageLayout layout;
  if (pageIndex < 0) {
    layout.visible.fill(true);
    layout.activePage = kUmgebung;
    layout.standardButton = pageIndex == kAllPagesWithStandard;
    return layout;
  }
  // 6 shows just kCti; 12 keeps the defaults, so activePage stays -1.
  if (pageIndex < kPageCount) {
    layout.visible[static_cast<std::size_t>(pageIndex)] = true;
    layout.activePage = pageIndex;
  }
  return layout;
}

}  // namespace velmora::core::optionsdialog
