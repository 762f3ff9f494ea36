#pragma once

#include "dupscan/core/dub_fields.h"
#include "dupscan/core/stored_decision.h"

#include <functional>
#include <vector>

// One duplicate check: fetches the rows of ADRESSE that share the short
// prefixes of the new address, scores each row as it is read and either
// finds no duplicate, applies a stored decision for all, or lets the decider
// (the duplicate dialog, or a batch caller's callback) keep or discard the
// new address.
namespace velmora::dupscan {

class TDataCursor;
class TDataPipleline;
struct CandidateParameters;

// Check results, one byte at the library's boundary.
enum TDubCheckResult : unsigned char {
  dcrError = 0,
  dcrAccepted = 1,
  dcrDiscarded = 2,
  dcrNoDuplicate = 3,
  dcrAcceptedForAll = 4,
};

// Decides on the collected candidates; true keeps the new address. May set
// the decision for all further duplicates.
using DuplicateDecider = std::function<bool(const TDubFields& newAddress, const std::vector<TDubFields>& candidates,
                                            bool showAll, StoredDecision& decision)>;

inline constexpr int kDefaultThreshold = 285;

// Binds the parameters of the candidate statement (CandidateQuerySql) on a
// cursor whose SQL is that statement.
void BindCandidateParameters(TDataCursor& cursor, const CandidateParameters& params);

class TDupscan {
 public:
  // Neither the cursor nor the connection is owned.
  TDupscan(TDataCursor* cursor, TDataPipleline* connection, DuplicateDecider decider);

  TDubFields NewAddress;
  int Threshold = kDefaultThreshold;
  bool ShowAll = false;
  StoredDecision Decision;

  // The whole check; never raises.
  TDubCheckResult Check();

  const std::vector<TDubFields>& candidates() const { return candidates_; }

 private:
  RowResult ScanCandidates();
  RowResult ScoreCandidate();

  TDataCursor* cursor_ = nullptr;
  TDataPipleline* connection_ = nullptr;
  DuplicateDecider decider_;
  std::vector<TDubFields> candidates_;
};

}  // namespace velmora::dupscan
