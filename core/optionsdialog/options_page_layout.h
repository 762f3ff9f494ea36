#pragma once

#include <array>

// Which pages of the options dialog a page index shows. A negative index
// shows every page with the first one active; -6 also shows the button
// "Standard". Any other index shows only the page at that position (none
// for an index past the last page).
namespace velmora::core::optionsdialog {

inline constexpr int kPageCount = 10;
// The page positions, in their order.
enum Page {
  kUmgebung = 0,
  kVerhalten,
  kFreiesEMail,
  kAssistent,
  kDublettenCheck,
  kDesktopSchemas,
  kCti,
  kMsOffice,
  kSystem,
  kVelmScript,
};

struct PageLayout {
  std::array<bool, kPageCount> visible{};
  int activePage = -1;
  bool standardButton = false;
};

PageLayout pageLayoutFor(int pageIndex);

}  // namespace velmora::core::optionsdialog
