#include "dupscan/check/dupscan_check.h"

#include "dupscan/core/candidate_patterns.h"
#include "dupscan/core/fuzzy_address.h"
#include "dupscan/pipeline/data_cursor.h"
#include "dupscan/pipeline/data_pipeline.h"

#include <exception>

namespace velmora::dupscan {

void BindCandidateParameters(TDataCursor& cursor, const CandidateParameters& params) {
  cursor.SetParam(QStringLiteral("DRIVE"), int(params.drive));
  cursor.SetParam(QStringLiteral("PLZ_PREFIX"), params.postcodePrefix);
  cursor.SetParam(QStringLiteral("STREET_PREFIX"), params.streetPrefix);
  cursor.SetParam(QStringLiteral("CITY_PREFIX"), params.cityPrefix);
  cursor.SetParam(QStringLiteral("PS_PREFIX"), params.postcodeStreetPrefix);
  cursor.SetParam(QStringLiteral("SC_PREFIX"), params.streetCityPrefix);
  cursor.SetParam(QStringLiteral("PLZ_LIKE"), params.postcodeLike);
  cursor.SetParam(QStringLiteral("STREET_ON"), params.streetOn ? 1 : 0);
  cursor.SetParam(QStringLiteral("STREET_LIKE"), params.streetLike);
  cursor.SetParam(QStringLiteral("CITY_ON"), params.cityOn ? 1 : 0);
  cursor.SetParam(QStringLiteral("CITY_LIKE"), params.cityLike);
}

TDupscan::TDupscan(TDataCursor* cursor, TDataPipleline* connection, DuplicateDecider decider)
    : cursor_(cursor), connection_(connection), decider_(std::move(decider)) {}

TDubCheckResult TDupscan::Check() {
  try {
    if (!cursor_ || !connection_ || !connection_->Connected()) return dcrError;
    switch (ScanCandidates()) {
      case RowResult::Collect:
        return decider_ && decider_(NewAddress, candidates_, ShowAll, Decision) ? dcrAccepted : dcrDiscarded;
      case RowResult::StoredAccept: return dcrAcceptedForAll;
      case RowResult::StoredDiscard: return dcrDiscarded;
      case RowResult::NoDuplicate: return dcrNoDuplicate;
      default: return dcrError;
    }
  } catch (...) {
    return dcrError;
  }
}

RowResult TDupscan::ScanCandidates() {
  try {
    candidates_.clear();
    const CandidatePatterns patterns = BuildCandidatePatterns(NewAddress.ValStr, NewAddress.ValPLZ, NewAddress.ValOrt);
    cursor_->RestartTransaction();
    cursor_->SetSQL(QString::fromLatin1(CandidateQuerySql()));
    BindCandidateParameters(*cursor_, BuildCandidateParameters(patterns));
    cursor_->Open();
    RowResult combined = RowResult::NoDuplicate;
    while (cursor_->Next()) combined = CombineRows(combined, ScoreCandidate());
    cursor_->Close();
    return combined;
  } catch (const std::exception&) {
    cursor_->EndTransactionAfterFailure();
    return RowResult::Failed;
  }
}

RowResult TDupscan::ScoreCandidate() {
  TDubFields row;
  row.ValFirma = cursor_->AsString(0);
  row.ValFirma2 = cursor_->AsString(1);
  row.ValStr = cursor_->AsString(2);
  row.ValPLZ = cursor_->AsString(3);
  row.ValOrt = cursor_->AsString(4);
  TFuzzyAddress pair(NewAddress, row);
  const int score = pair.TotalScore();
  const RowResult result = ClassifyRow(score, Threshold, Decision);
  if (result == RowResult::Collect) {
    TDubFields collected;
    collected.Assign(pair.candidate());
    collected.Score = score;
    candidates_.push_back(std::move(collected));
  }
  return result;
}

}  // namespace velmora::dupscan
