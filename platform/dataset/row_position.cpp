#include "platform/dataset/row_position.h"

#include "platform/dataset/dataset.h"

namespace velmora::dataset {

bool atFirstRow(const Dataset& set) { return !set.Active() || set.IsEmpty() || set.RecNo() <= 1; }

bool atLastRow(Dataset& set) {
  if (!set.Active() || set.IsEmpty()) return true;
  if (set.RecNo() < set.RecordCount()) return false;
  if (set.State() == DatasetState::dsBrowse && !set.AllFetched()) set.FetchMore(1);
  return set.RecNo() >= set.RecordCount();
}

}  // namespace velmora::dataset
