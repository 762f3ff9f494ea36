#pragma once

#include "dupscan/core/dub_fields.h"

#include <cstdint>
#include <vector>

// The decision for all further duplicates that a user can take in the
// duplicate dialog, and how the rows of one check combine into one outcome.
namespace velmora::dupscan {

struct StoredDecision {
  bool applyToAll = false;
  bool acceptAll = false;         // meaningful while applyToAll is set
  std::int32_t allThreshold = 0;  // score 0..330 the decision refers to

  // A stored decision covers the rows that score at least its threshold,
  // as the dialog's text "ab" (from) that similarity reads.
  bool covers(int score) const { return applyToAll && score >= allThreshold; }
};

// The outcome of one row and of the whole scan.
enum class RowResult { Collect = 0, Failed = 1, NoDuplicate = 3, StoredAccept = 4, StoredDiscard = 5 };

// Row result for a row with the given total score.
RowResult ClassifyRow(int score, int threshold, const StoredDecision& decision);

// Folds a row result into the scan result so far (which starts as
// NoDuplicate): a stored decision settles the whole scan, the last one to
// apply wins; a collected row counts unless a stored decision applied.
RowResult CombineRows(RowResult sofar, RowResult row);

// The score that a percentage chosen in the dialog stands for.
inline std::int32_t PercentToScore(int percent) { return percent * 330 / 100; }

}  // namespace velmora::dupscan
