#include "dupscan/core/stored_decision.h"

namespace velmora::dupscan {

RowResult ClassifyRow(int score, int threshold, const StoredDecision& decision) {
  if (score < threshold) return RowResult::NoDuplicate;
  if (!decision.covers(score)) return RowResult::Collect;
  return decision.acceptAll ? RowResult::StoredAccept : RowResult::StoredDiscard;
}

RowResult CombineRows(RowResult sofar, RowResult row) {
  switch (row) {
    case RowResult::StoredAccept:
    case RowResult::StoredDiscard: return row;
    case RowResult::Collect:
      return (sofar == RowResult::StoredAccept || sofar == RowResult::StoredDiscard) ? sofar : row;
    default: return sofar;
  }
}

}  // namespace velmora::dupscan
