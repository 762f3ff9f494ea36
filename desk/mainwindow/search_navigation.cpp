#include "core/options/velm_options.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"

namespace velmora::desk {

// Inside an open search result (option UseQDataSet) the card walks the
// result: the result row moves unless it already stands at that end, and
// the address dataset follows it.
bool Tfrm_kdr1::NavigateSearchResult(int Direction) {
  if (!session_.options().UseQDataSet || session_.searchResultCount() < 0) return false;
  if (session_.searchResultCount() == 0) return true;
  const bool blocked =
      (Direction == 0 && session_.searchResultAtLast()) || (Direction == 1 && session_.searchResultAtFirst());
  if (!blocked) session_.navigateSearchResult(Direction);
  return true;
}

}  // namespace velmora::desk
